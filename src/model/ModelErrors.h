#pragma once

#include <QString>
#include <stdexcept>

// Exceptions of the data model. Every one carries the user-facing message as a
// QString; what() gives the same text in UTF-8.
class EAziError : public std::runtime_error {
public:
    explicit EAziError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A value or text that cannot be converted ("'%s' is not a valid time", ...).
class EConvertError : public EAziError {
public:
    using EAziError::EAziError;
};

// A variable accessed as a kind it is not ("... as a boolean variable").
class EAziInvalidVarAccess : public EAziError {
public:
    using EAziError::EAziError;
};

// A data file that cannot be read.
class EErrorReadingAziFile : public EAziError {
public:
    using EAziError::EAziError;
};

// The data set's variables disagree with each other.
class EAziDataCorrupt : public EAziError {
public:
    using EAziError::EAziError;
};

// A variable type code outside the known types.
class EAziUnknownVariableType : public EAziError {
public:
    using EAziError::EAziError;
};

// Cases of the variables are out of step.
class EAziDataNotSynced : public EAziError {
public:
    using EAziError::EAziError;
};

// An index outside its range ("Matrix row index out of range (index is %d, max is %d)").
class ERangeError : public EAziError {
public:
    using EAziError::EAziError;
};
