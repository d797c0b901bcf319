// The application object: an exception that leaves an event handler is written to the
// log instead of ending the program.
#pragma once

#include <QApplication>

class TZybApplication : public QApplication {
    Q_OBJECT
public:
    TZybApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
