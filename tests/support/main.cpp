#include <gtest/gtest.h>

#include "platform/gpu/device.h"
#include "support/gl_errors.h"

namespace vt {
namespace {

int s_forgiven = 0;

/// Fails the test in which OpenGL reported an error, whether or not anything looked at the log.
class OpenGlErrorCheck : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        m_before = gpu::errorCount();
        s_forgiven = 0;
    }
    void OnTestEnd(const testing::TestInfo&) override {
        const int errors = gpu::errorCount() - m_before - s_forgiven;
        if (errors > 0) ADD_FAILURE() << errors << " OpenGL errors were reported during the test";
    }

    int m_before = 0;
};

}  // namespace

void forgiveOpenGlErrors(int count) { s_forgiven += count; }

}  // namespace vt

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new vt::OpenGlErrorCheck);
    return RUN_ALL_TESTS();
}
