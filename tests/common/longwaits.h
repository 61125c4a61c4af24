#ifndef LONGWAITS_H
#define LONGWAITS_H

// Included before every test source. Qt's QTRY_VERIFY and QTRY_COMPARE give
// up after 5 s, less than a loaded 2-core machine under the sanitizers may
// need for a TLS handshake or a scan; every wait without a time-out of its
// own gets 60 s instead. A condition that holds still ends the wait at once.
#include <QtTest/QtTest>

#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT((expr), 60000)
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT((expr), (messageExpression), 60000)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT((expr), (expected), 60000)

#endif // LONGWAITS_H
