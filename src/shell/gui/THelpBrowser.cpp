#include "shell/gui/THelpBrowser.h"
#include "shell/gui/AziResources.h"

#include <QApplication>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "shell/gui/HelpTopics.h"
#include "shell/gui/MainFormAccess.h"

THelpBrowser* THelpBrowser::Instance()
{
    static QPointer<THelpBrowser> instance;
    if (!instance)
        instance = new THelpBrowser;
    return instance;
}

THelpBrowser::THelpBrowser() : QWidget(nullptr, Qt::Window)
{
    InitAziResources();
    setObjectName(QStringLiteral("HelpBrowser"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Azimara Help"));
    resize(640, 560);

    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({QStringLiteral(":/help")});

    auto* bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* contents = bar->addAction(QStringLiteral("&Contents"));
    QAction* back = bar->addAction(QStringLiteral("&Back"));
    QAction* forward = bar->addAction(QStringLiteral("&Forward"));
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QAction::triggered, this,
            [this] { browser_->setSource(HelpContentsUrl()); });
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Azimara Help")
                                       : QStringLiteral("Azimara Help - ") + title);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(browser_);
}

void THelpBrowser::ShowTopic(int topic)
{
    browser_->setSource(HelpTopicUrl(topic));
    if (!isVisible()) {
        show();
        if (QWidget* main = MainForm())
            move(main->geometry().topLeft() + QPoint(60, 40));
    }
    raise();
    activateWindow();
}

QUrl THelpBrowser::CurrentUrl() const
{
    return browser_->source();
}

QString THelpBrowser::CurrentTitle() const
{
    return browser_->documentTitle();
}
