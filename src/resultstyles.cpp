/*
 * Defines the results page's shared style sheets: one for the active category button, one for the
 * inactive ones, and one for scroll bars with a light track and a grey handle.
 */
#include "resultstyles.h"

const QString activeCategoryStyle = QStringLiteral("background-color: white; color: black; border:none;");
const QString inactiveCategoryStyle =
    QStringLiteral("background-color: rgb(187, 189, 191); color: white; border:none;");
const QString scrollBarStyle = QStringLiteral(
    "QScrollBar {background-color: black; border: none; } QScrollBar::handle {background-color: #D0D2D3; "
    "border: none;}QScrollBar::add-page, QScrollBar::sub-page { background: rgb(220,220,220) }"
    "QScrollBar::handle {background: rgb(130, 130, 130)}");
