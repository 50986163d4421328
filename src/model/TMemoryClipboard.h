#pragma once

#include <QMap>

#include "model/TAziClipboard.h"

// A clipboard held in memory.
class TMemoryClipboard : public TAziClipboard {
public:
    void Clear() override
    {
        text_.clear();
        data_.clear();
    }
    void SetText(const QString& text) override { text_ = text; }
    QString Text() const override { return text_; }
    void SetData(const QString& format, const QByteArray& bytes) override
    {
        data_.insert(format, bytes);
    }
    bool HasFormat(const QString& format) const override { return data_.contains(format); }
    QByteArray Data(const QString& format) const override { return data_.value(format); }

private:
    QString text_;
    QMap<QString, QByteArray> data_;
};
