#ifndef ZANTHIC_GTEST_CUSTOM_PORT_H
#define ZANTHIC_GTEST_CUSTOM_PORT_H

// GoogleTest's own hook for a platform's port: it stands in for the empty
// header of that name. The win32 thread model of the toolchain has no
// std::mutex or std::condition_variable, which GoogleTest's Notification is
// made of, so it is made of a Win32 event here.
#include <windows.h>

namespace testing::internal {

class Notification {
public:
    Notification() : m_hEvent(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification()
    {
        if (m_hEvent)
            ::CloseHandle(m_hEvent);
    }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { ::SetEvent(m_hEvent); }
    void WaitForNotification() { ::WaitForSingleObject(m_hEvent, INFINITE); }

private:
    HANDLE m_hEvent;
};

}  // namespace testing::internal

#define GTEST_HAS_NOTIFICATION_ 1

#endif
