#pragma once

#include <QString>

// Makes a folder read-only while it lives, with what is in it kept: a
// read-only bind mount where the process may mount (root ignores file
// permissions), else the folder's write permission removed. Usable() is false
// when neither holds, with the reason in Why().
class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(const QString& folder);
    ~TReadOnlyFolder();
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

    bool Usable() const { return why_.isEmpty(); }
    const QString& Why() const { return why_; }

private:
    QString folder_;
    QString why_;
    bool mounted_ = false;
    bool chmodded_ = false;
};
