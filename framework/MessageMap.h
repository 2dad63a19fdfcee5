#pragma once
// Message maps: one static table per class, chained to its base class's
// table. Each entry names a message (and for WM_COMMAND a notification code
// and a range of ids) and a thunk that unpacks WPARAM/LPARAM for the handler.
// The tables are arrays of constants, so they are ready before any dynamic
// initialisation runs.
//
//   class CMyDlg : public CDialog { ... DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_TIMER()                              // void OnTimer(UINT_PTR id)
//       ON_BN_CLICKED(1003, &CMyDlg::OnAutoPlay)   // void OnAutoPlay()
//       ON_COMMAND(32772, RequestAFeature)         // a plain free function void f()
//       ON_MESSAGE(WM_USER + 25, &CMyDlg::OnTray)  // LRESULT OnTray(WPARAM, LPARAM)
//   END_MESSAGE_MAP()
// DECLARE_MESSAGE_MAP leaves the class in protected access, so it usually
// comes last. Member handlers are named with their class (&CMyDlg::OnX); the
// ON_WM_* macros name theirs (OnPaint, OnTimer...) as the usual spelling does.
#include <windows.h>
#include <tuple>
#include <type_traits>

class CCmdTarget;

typedef LRESULT (*AfxMessageThunk)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
    UINT message;  // 0 ends the table
    UINT code;     // WM_COMMAND only: the notification code (0 for menus and BN_CLICKED)
    UINT idFirst;  // WM_COMMAND only: the command or control ids served
    UINT idLast;
    AfxMessageThunk thunk;
};

struct MessageMap {
    const MessageMap* (*pfnGetBaseMap)();  // NULL at the root
    const MessageMapEntry* entries;
};

namespace afxmsg {

template <class F>
struct Handler;
template <class C, class R, class... A>
struct Handler<R (C::*)(A...)> {
    using Class = C;
    template <size_t i>
    using Arg = std::tuple_element_t<i, std::tuple<A...>>;
};
template <class C, class R, class... A>
struct Handler<R (C::*)(A...) noexcept> : Handler<R (C::*)(A...)> {
};

// The object a member handler runs on: the target is always an object of
// the class whose map holds the entry (or of a class derived from it).
template <auto Fn>
typename Handler<decltype(Fn)>::Class* Self(CCmdTarget* target)
{
    return static_cast<typename Handler<decltype(Fn)>::Class*>(target);
}

// void handler(): a member of the target, or a plain function.
template <auto Fn>
LRESULT Command(CCmdTarget* target, WPARAM, LPARAM)
{
    if constexpr (std::is_member_function_pointer_v<decltype(Fn)>)
        (Self<Fn>(target)->*Fn)();
    else
        Fn();
    return 0;
}

// LRESULT handler(WPARAM, LPARAM).
template <auto Fn>
LRESULT Message(CCmdTarget* target, WPARAM w, LPARAM l)
{
    return (Self<Fn>(target)->*Fn)(w, l);
}

}  // namespace afxmsg

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const MessageMap* GetThisMessageMap(); \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)        \
    const MessageMap* theClass::GetMessageMap() const \
    {                                                 \
        return GetThisMessageMap();                   \
    }                                                 \
    const MessageMap* theClass::GetThisMessageMap()   \
    {                                                 \
        using ThisClass [[maybe_unused]] = theClass;  \
        using TheBaseClass = baseClass;               \
        static const MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                      \
    {                                                                          \
        0, 0, 0, 0, nullptr                                                    \
    }                                                                          \
    }                                                                          \
    ;                                                                          \
    static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                               \
    }

#define ON_MESSAGE(message, memberFxn) {static_cast<UINT>(message), 0, 0, 0, &afxmsg::Message<memberFxn>},
#define ON_COMMAND(id, fxn) {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), &afxmsg::Command<fxn>},
#define ON_COMMAND_RANGE(idFirst, idLast, fxn) \
    {WM_COMMAND, 0, static_cast<UINT>(idFirst), static_cast<UINT>(idLast), &afxmsg::Command<fxn>},
#define ON_CONTROL(code, id, fxn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), &afxmsg::Command<fxn>},
#define ON_BN_CLICKED(id, fxn) ON_CONTROL(BN_CLICKED, id, fxn)
#define ON_CBN_SELCHANGE(id, fxn) ON_CONTROL(CBN_SELCHANGE, id, fxn)
