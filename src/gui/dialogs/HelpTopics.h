// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace quorvex {

// One page of the help: its topic name (the file under ":/help/") and its heading.
struct HelpTopic
{
    QString topic;
    QString title;
};

// The contents of the help: the index, the nine table pages, then the window pages.
const QList<HelpTopic>& helpTopics();

// True for a topic name the help can show: a bare page name of the help resources.
bool isHelpTopic(const QString& topic);

} // namespace quorvex
