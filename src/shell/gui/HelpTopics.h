#pragma once

#include <QString>
#include <QUrl>

// The program's help: HTML pages bundled as resources under ":/help", one per
// topic number the program names ("topic-65004.html"), plus the contents page.
namespace HelpTopic {
constexpr int FirstRun = 2;
constexpr int MainWindow = 65004;
constexpr int Notepad = 65000;
constexpr int DataEditor = 65001;
constexpr int GraphWindow = 65002;
constexpr int ResultsWindow = 65003;
constexpr int Preferences = 906;
constexpr int PreferenceWarnings = 907;
}  // namespace HelpTopic

// The page of a topic; the contents page for 0 or a topic without a page.
QUrl HelpTopicUrl(int topic);
bool HelpTopicExists(int topic);
QUrl HelpContentsUrl();

// Shows the help browser at a topic (0: the contents).
void ShowHelpTopic(int topic);
