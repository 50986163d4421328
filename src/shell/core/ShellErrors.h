#pragma once

#include <QString>
#include <stdexcept>

// Exceptions of the shell services. The shell services sit below the data
// model, so they cannot use the model's EConvertError; callers that want one
// handler for both catch std::runtime_error or translate at the model's edge.
// Every one carries its user-facing text as a QString; what() gives the same
// text in UTF-8.
class EShellError : public std::runtime_error {
public:
    explicit EShellError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A settings value that cannot be read as the kind asked for, e.g. an integer
// ident holding "abc": "'abc' is not a valid integer value".
class EIniConvertError : public EShellError {
public:
    using EShellError::EShellError;
};

// Any access to the procedure-name stack other than Push, Pop and Current:
// "Error - use only push & pop to access stack".
class EHiddenProc : public EShellError {
public:
    using EShellError::EShellError;
};
