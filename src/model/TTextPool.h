#pragma once

#include <QSet>
#include <QString>

// Shares one copy of each repeated text. Intern returns a kept text equal to the one given;
// QString is implicitly shared, so every cell holding it costs no allocation of its own. At most
// kMaxTexts distinct texts are kept: beyond that new texts are returned as given, so a column of
// unique texts costs no more than before.
class TTextPool {
public:
    static constexpr qsizetype kMaxTexts = 1 << 16;

    const QString& Intern(const QString& text)
    {
        const auto it = texts_.constFind(text);
        if (it != texts_.constEnd())
            return *it;
        if (texts_.size() >= kMaxTexts)
            return text;
        // A copy of exactly the text's size: the given one may be a reused buffer.
        return *texts_.insert(QString(text.constData(), text.size()));
    }

    qsizetype Size() const { return texts_.size(); }
    void Clear() { texts_.clear(); }

private:
    QSet<QString> texts_;
};
