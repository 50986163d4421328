#pragma once

#include <QIODevice>

// A write-only device on an open file descriptor that keeps the system's
// error of the first write or seek that fails (QFile may report a short
// write as success and loses errno). Every write is complete or fails.
class TCheckedFileDevice : public QIODevice {
    Q_OBJECT
public:
    TCheckedFileDevice() = default;
    ~TCheckedFileDevice() override;

    // Takes the descriptor (closed by close()) and opens the device for writing.
    bool OpenDescriptor(int fd);
    int Descriptor() const { return fd_; }
    // errno of the first failure; 0 while none.
    int ErrorNumber() const { return error_; }

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override;
    void close() override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void note(int errorNumber);

    int fd_ = -1;
    int error_ = 0;
};
