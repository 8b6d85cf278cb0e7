#pragma once
// The answer file that xmlkuldo leaves, for tests that put a fake companion in its place.
#include <QByteArray>

namespace teszt {

// The companion's header lines with the HTTP status and the body after its marker.
inline QByteArray NavValaszFajl(int kod, const QByteArray& torzs)
{
    return "Errorcode: \r\nMessage: \r\nResponse Code: " + QByteArray::number(kod) + "\r\nResponse Text: HTTP/1.1 "
           + QByteArray::number(kod) + "\r\n<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n" + torzs;
}

// The service's refusal with the error code.
inline QByteArray NavHibaTorzs(const char* kod)
{
    return QByteArray("<GeneralErrorResponse xmlns:ns2=\"x\"><ns2:result><ns2:funcCode>ERROR</ns2:funcCode>"
                      "<ns2:errorCode>")
           + kod + "</ns2:errorCode></ns2:result></GeneralErrorResponse>";
}

} // namespace teszt
