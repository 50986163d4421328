#pragma once

#include <QString>
#include <stdexcept>

// A writer of the export could not create or write its file; the text is meant
// for the user.
class EExportError : public std::runtime_error {
public:
    explicit EExportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& Message() const { return message_; }

private:
    QString message_;
};
