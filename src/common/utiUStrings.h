#pragma once
// Text, number and date helpers shared by every unit, and the program's error type.
#include <QString>
#include <stdexcept>

// The error raised everywhere in the program: a message for the user.
class EZolError : public std::runtime_error {
public:
    explicit EZolError(const QString &message)
        : std::runtime_error(message.toStdString()), text(message) {}
    const QString &message() const { return text; }

private:
    QString text;
};
