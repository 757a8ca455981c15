/*
 * Makes short-lived TLS keys and certificates by running the openssl command line tool in a
 * temporary folder, which goes with the object. The constructor does all the work, so tests only
 * ask for the paths of files such as ca.pem or server.key.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace vt {

/// A certificate authority of the test's own, and a server certificate it signed for "localhost" only.
struct TestCertificates {
    std::string folder = testing::TempDir() + "veltrassin-tls-XXXXXX";

    TestCertificates() {
        if (!mkdtemp(folder.data())) throw std::runtime_error("no temporary folder");
        const std::string key = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2";
        run("openssl req -x509 " + key + " -keyout ca.key -out ca.pem -subj /CN=VeltrassinTestAuthority");
        // Signing reads ca.pem and ca.key, so the authority has to be made first.
        run("openssl req " + key + " -keyout server.key -out server.pem -subj /CN=localhost -CA ca.pem -CAkey ca.key" +
            " -addext subjectAltName=DNS:localhost");
    }
    ~TestCertificates() { std::filesystem::remove_all(folder); }

    void run(const std::string& command) const {
        // The cd takes effect in the shell that system starts, so the test process keeps its own
        // working directory.
        if (std::system(("cd " + folder + " && " + command + " >/dev/null 2>&1").c_str()) != 0)
            throw std::runtime_error("failed: " + command);
    }
    std::string path(const std::string& name) const { return folder + "/" + name; }
};

}  // namespace vt
