#ifndef MEMBERCALLGUARD_H
#define MEMBERCALLGUARD_H

// Calls a member of an object when it goes out of scope, unless dismissed.
// Used to emit a closing signal or give back a semaphore's permits on every
// way out of a step that did not succeed.
template <typename T>
class MemberCallGuard
{
public:
    MemberCallGuard(T *object, void (T::*member)())
        : m_object(object)
        , m_member(member)
    {
    }

    MemberCallGuard(T *object, void (T::*member)(int), int argument)
        : m_object(object)
        , m_memberWithArgument(member)
        , m_argument(argument)
    {
    }

    ~MemberCallGuard()
    {
        if (!m_armed)
            return;
        if (m_member)
            (m_object->*m_member)();
        else
            (m_object->*m_memberWithArgument)(m_argument);
    }

    MemberCallGuard(const MemberCallGuard &) = delete;
    MemberCallGuard &operator=(const MemberCallGuard &) = delete;

    void dismiss() { m_armed = false; }
    bool isArmed() const { return m_armed; }

private:
    bool m_armed = true;
    T *m_object;
    void (T::*m_member)() = nullptr;
    void (T::*m_memberWithArgument)(int) = nullptr;
    int m_argument = 0;
};

#endif // MEMBERCALLGUARD_H
