#pragma once
// The one instance of a window (or shared window object) that may be open once: the registers,
// their filter dialogs, the preview, the progress window, the picture store. The pointer
// clears itself when the instance is destroyed; a window that registers itself in its
// constructor withdraws in its destructor, so that no caller meets it half destroyed.
#include <QPointer>

template <class T> class TEgyPeldany {
public:
    // The instance; nullptr when none is open.
    static T* Peldany() { return Hely().data(); }
    static bool Nyitott() { return !Hely().isNull(); }

    // The instance, made by keszito() when there is none.
    template <class F> static T* Letrehozas(F&& keszito)
    {
        if (!Hely())
            Hely() = keszito();
        return Hely().data();
    }

    // A new instance registers itself: the first one open stays the instance.
    static void Bejelentkezes(T* p)
    {
        if (!Hely())
            Hely() = p;
    }
    // The newest one becomes the instance (the dialog a register has just made for itself).
    static void Beallitas(T* p) { Hely() = p; }
    // An instance going withdraws; another one's place is left alone.
    static void Kijelentkezes(const T* p)
    {
        if (Hely().data() == p)
            Hely() = nullptr;
    }

private:
    static QPointer<T>& Hely()
    {
        static QPointer<T> p;
        return p;
    }
};
