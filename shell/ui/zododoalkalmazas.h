#pragma once
// The application object of zododo: every error that escapes an event handler reaches the
// application-wide handler instead of ending the program.
#include <QApplication>
#include <exception>
#include <functional>

class TZododoAlkalmazas : public QApplication {
    Q_OBJECT
public:
    TZododoAlkalmazas(int& argc, char** argv);

    // The main window's handler once it exists; before that the error is only shown.
    std::function<void(const std::exception&)> HibaKezelo;

    bool notify(QObject* cel, QEvent* esemeny) override;
};
