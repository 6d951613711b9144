#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Drives modal windows of this thread from a thread timer, which every
// modal loop (a dialog's, a message box's, the font chooser's) dispatches.
// Steps run one after another on the UI thread; a step must not block, so
// a click that opens another modal window is posted, and a later step
// answers that window. A wait that times out is a test failure and closes
// every dialog of the thread, so a broken dialog never hangs the test.
class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    DialogScript& Do(std::function<void()> action);
    DialogScript& WaitFor(std::string what, std::function<bool()> done, DWORD timeoutMs = 10000);
    DialogScript& Pause(DWORD ms);

    void Start();
    void Stop();
    bool Finished() const { return m_next >= m_steps.size(); }
    bool Aborted() const { return m_bAborting; }

private:
    struct Step {
        std::function<bool()> run;  // true when done
        std::string what;
        DWORD timeoutMs;
    };
    // The script's timer runs on a message-only window of its own: its
    // messages carry no procedure, so every loop dispatches them.
    static LRESULT CALLBACK TickProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static HWND TickWindow();
    void OnTick();
    void CloseEverything();

    std::vector<Step> m_steps;
    size_t m_next = 0;
    DWORD m_stepStarted = 0;
    UINT_PTR m_timer = 0;
    bool m_bInside = false;
    bool m_bAborting = false;
};

// Dialog-box windows (class #32770) of this thread that are shown.
std::vector<HWND> ThreadDialogs();
// The shown dialog box owned by owner (with that caption when one is given), or null.
HWND FindOwnedDialog(HWND owner, const char* caption = nullptr);
// The shown top-level window of this thread with that caption, or null.
HWND FindThreadWindow(const char* caption);
std::string TextOf(HWND hWnd);
// The text of a message box.
std::string MessageBoxText(HWND box);

// Keystrokes as the queue brings them: down and up, posted.
void PostKey(HWND hWnd, UINT vk);
// Characters typed on the keyboard (key down, translated, key up).
void PostTyping(HWND hWnd, const std::string& text);
void PostClick(HWND button);
// A button press and release of the mouse at a client point, posted.
void PostMouseClick(HWND hWnd, POINT pt);
