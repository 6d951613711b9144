#pragma once
#include <unknwn.h>

// One counted reference to a COM interface, released when the scope ends.
template <typename T>
class CComRef {
public:
    CComRef() = default;
    // Takes over a reference the caller already holds.
    explicit CComRef(T* p) : m_p(p) {}
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;
    CComRef(CComRef&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    CComRef& operator=(CComRef&& o) noexcept
    {
        if (this != &o) {
            Reset();
            m_p = o.m_p;
            o.m_p = nullptr;
        }
        return *this;
    }
    ~CComRef() { Reset(); }

    void Reset()
    {
        if (m_p) {
            T* p = m_p;
            m_p = nullptr;
            p->Release();
        }
    }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // For calls that hand out a new reference; the old one goes first.
    T** Out()
    {
        Reset();
        return &m_p;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }

private:
    T* m_p = nullptr;
};
