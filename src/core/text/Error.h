#pragma once
#include <QString>

#include <stdexcept>

namespace zolen {

// The error raised everywhere in the program: a message for the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), text(message) {}
    const QString &message() const { return text; }

private:
    QString text;
};

} // namespace zolen
