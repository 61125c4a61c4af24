#ifndef RESULTSTYLES_H
#define RESULTSTYLES_H

#include <QString>

// The results page's shared style sheets, made once at start.
extern const QString activeCategoryStyle;
extern const QString inactiveCategoryStyle;
extern const QString scrollBarStyle;

#endif // RESULTSTYLES_H
