#pragma once
// The pictures of the toolbar buttons of both windows.
#include <QIcon>
#include <QString>

namespace Module1 {

// The theme's icon themeIcon, or a small picture drawn for the button key.
QIcon ButtonIcon(const QString& key, const QString& themeIcon);

// Sets the icon theme up when the desktop gives none, so that the toolbars'
// freedesktop icon names resolve; call before a toolbar is made.
void UseIconTheme();

}  // namespace Module1
