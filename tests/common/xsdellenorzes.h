#pragma once
// Validation of an XML document against one of the tax authority's schemas copied into
// nav/testdata/xsd/ (libxml2). The test program links libxml2 itself.
#include <QByteArray>
#include <QString>
#include <cstdarg>
#include <cstdio>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace teszt {

// Collects libxml2's messages into a QString.
inline void XsdUzenetGyujto(void* ctx, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    char buf[2048];
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    *static_cast<QString*>(ctx) += QString::fromUtf8(buf);
}

inline QString XsdMappa()
{
    return qEnvironmentVariable("ZODODO_SOURCE_DIR") + QStringLiteral("/nav/testdata/xsd/");
}

// Empty when the document is valid, else the validator's messages.
inline QString XsdHibak(const QByteArray& xml, const QString& xsdNev)
{
    QString hibak;
    const QByteArray ut = (XsdMappa() + xsdNev).toLocal8Bit();
    xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(ut.constData());
    xmlSchemaSetParserErrors(pctx, XsdUzenetGyujto, XsdUzenetGyujto, &hibak);
    xmlSchemaPtr sema = xmlSchemaParse(pctx);
    xmlSchemaFreeParserCtxt(pctx);
    if (!sema)
        return QStringLiteral("a séma nem olvasható: ") + hibak;
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "doc.xml", nullptr, XML_PARSE_NONET);
    if (!doc) {
        xmlSchemaFree(sema);
        return QStringLiteral("a dokumentum nem jól formált");
    }
    xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(sema);
    xmlSchemaSetValidErrors(vctx, XsdUzenetGyujto, XsdUzenetGyujto, &hibak);
    const int rc = xmlSchemaValidateDoc(vctx, doc);
    xmlSchemaFreeValidCtxt(vctx);
    xmlFreeDoc(doc);
    xmlSchemaFree(sema);
    if (rc != 0 && hibak.isEmpty())
        hibak = QStringLiteral("érvénytelen (%1)").arg(rc);
    return hibak;
}

} // namespace teszt
