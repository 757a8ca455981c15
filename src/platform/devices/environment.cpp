/*
 * Gathers what the application learns about the machine at start: folders, free memory, language
 * and a description of the device. Environment::native settles the folders first and throws if the
 * persistent one cannot be written, so a returned Environment has passed that test.
 */
#include "platform/devices/environment.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>
#include <fstream>

#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/gpu/device.h"

namespace vt {
namespace {

std::string standardFolder(QStandardPaths::StandardLocation kind) {
    return QStandardPaths::writableLocation(kind).toStdString();
}

int64_t memoryAvailableNow() {
    std::ifstream report("/proc/meminfo");
    for (std::string word; report >> word;) {
        int64_t kilobytes = 0;
        // The report counts in units of 1024 bytes, so 2048 becomes 2097152.
        if (word == "MemAvailable:" && report >> kilobytes) return kilobytes * 1024;
    }
    // Without a readable report or that entry, memory counts as unlimited.
    return INT64_MAX;
}

}  // namespace

Environment Environment::native(const std::string& dataFolder) {
    Environment native;
    if (dataFolder.empty()) {
        native.persistentFolder = standardFolder(QStandardPaths::AppDataLocation);
        native.cacheFolder = standardFolder(QStandardPaths::CacheLocation);
    } else {
        // Made absolute, so that a later change of the working directory does not move the data.
        native.persistentFolder = QDir(dataFolder.c_str()).absolutePath().toStdString();
        native.cacheFolder = native.persistentFolder + "/cache";
    }
    const QString persistent = QString::fromStdString(native.persistentFolder);
    // mkpath also succeeds for an existing folder that is read-only, so a file is created as
    // proof. The temporary object deletes it again at the end of the condition.
    if (!QDir().mkpath(persistent) || !QTemporaryFile(persistent + "/probe").open()) {
        throw std::runtime_error("the data folder " + native.persistentFolder + " cannot be written");
    }
    native.streamingAssetsFolder = files::shareFolder() + "/baked";
    // Stored as a function, so each call reads the current figure.
    native.availableMemory = memoryAvailableNow;

    const QLocale locale = QLocale::system();
    // Chinese in the traditional script keeps the default, English.
    if (locale.language() == QLocale::Chinese && locale.script() == QLocale::SimplifiedHanScript) {
        native.language = Language::SimplifiedChinese;
    }
    return native;
}

// The prefix is part of the digest: changing it gives every machine a new identifier.
DeviceInfo deviceInfo() {
    // The machine's id is confidential and this text goes to the log, so it is a digest of our own.
    const std::string identifier =
        sha256(asBytes("Veltrassin" + QSysInfo::machineUniqueId().toStdString())).substr(0, 16);
    return {QSysInfo::prettyProductName().toStdString(), gpu::limits().renderer, identifier};
}

}  // namespace vt
