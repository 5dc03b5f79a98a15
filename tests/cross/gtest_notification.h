// Put before every GoogleTest header in the Windows build (windows_gtest.cmake):
// the Notification GoogleTest's thread helper takes, without std::mutex.
#pragma once

#include <atomic>

namespace testing::internal {

class Notification {
public:
    void Notify() { notified.store(true); }
    void WaitForNotification()
    {
        while (!notified.load()) {
        }
    }

private:
    std::atomic<bool> notified{false};
};

} // namespace testing::internal
