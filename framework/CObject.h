#pragma once
// CObject: the root of the user-interface classes, with a small run-time
// class record so that a class can tell its name and its base class.
#include <windows.h>
#include <utility>

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                   // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)();  // NULL: not creatable by the framework
    const CRuntimeClass* (*m_pfnGetBaseClass)();

    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

// The class records are constant-initialised static members, so they are
// usable while other globals are still being constructed.
#define DECLARE_DYNAMIC(className)                        \
public:                                                   \
    static const CRuntimeClass class##className;          \
    static const CRuntimeClass* GetThisClass()            \
    {                                                     \
        return &class##className;                         \
    }                                                     \
    const CRuntimeClass* GetRuntimeClass() const override \
    {                                                     \
        return &class##className;                         \
    }

#define IMPLEMENT_DYNAMIC(className, baseClassName)                                                             \
    const CRuntimeClass className::class##className = {#className, static_cast<int>(sizeof(className)), 0xFFFF, \
                                                       nullptr, &baseClassName::GetThisClass};

#define RUNTIME_CLASS(className) (className::GetThisClass())

class CObject {
public:
    constexpr CObject() = default;
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

protected:
    // Owning wrappers opt back in to moving; nothing is ever copied.
    CObject(CObject&&) noexcept {}
    CObject& operator=(CObject&&) noexcept { return *this; }
};
