# GoogleTest for mingw-w64's win32 threads, whose C++ library has no
# std::mutex: GoogleTest's own thread helper for its own tests is given a
# Notification that needs none (no test here starts a thread).
target_compile_definitions(gtest PUBLIC GTEST_HAS_NOTIFICATION_=1)
target_compile_options(gtest PUBLIC -include ${CMAKE_CURRENT_LIST_DIR}/gtest_notification.h)
