#pragma once

#include <QWidget>

class QTextBrowser;

// The help window: the bundled HTML help in a browser with Contents, Back and
// Forward. One window for the whole program, created on first use.
class THelpBrowser : public QWidget {
    Q_OBJECT
public:
    static THelpBrowser* Instance();

    // Shows the window at the page of a topic (0: the contents).
    void ShowTopic(int topic);
    QUrl CurrentUrl() const;
    QString CurrentTitle() const;

private:
    THelpBrowser();
    QTextBrowser* browser_;
};
