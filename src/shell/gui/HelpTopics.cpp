#include "shell/gui/HelpTopics.h"

#include <QFile>

#include "shell/gui/THelpBrowser.h"

namespace {
QString topicPath(int topic)
{
    return QStringLiteral(":/help/topic-%1.html").arg(topic);
}
}  // namespace

bool HelpTopicExists(int topic)
{
    return topic != 0 && QFile::exists(topicPath(topic));
}

QUrl HelpContentsUrl()
{
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}

QUrl HelpTopicUrl(int topic)
{
    if (!HelpTopicExists(topic))
        return HelpContentsUrl();
    return QUrl(QStringLiteral("qrc") + topicPath(topic));
}

void ShowHelpTopic(int topic)
{
    THelpBrowser::Instance()->ShowTopic(topic);
}
