#pragma once

#include <QLocale>

#include "model/AziText.h"
#include "model/TRegional.h"

// Switches the default locale (and the regional settings read from it) for the life of
// the object, and returns to the pinned English (United States) locale afterwards.
class TextLocaleScope {
public:
    explicit TextLocaleScope(const char* name)
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        TRegional::Reload();
        BuildNameLists();
    }
    ~TextLocaleScope()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TRegional::Reload();
        BuildNameLists();
    }
    TextLocaleScope(const TextLocaleScope&) = delete;
    TextLocaleScope& operator=(const TextLocaleScope&) = delete;
};
