/*
 * Validates XML held in memory against a schema file and returns the outcome as text. The schema
 * is parsed first, then the document, and only then are the two brought together. Messages from
 * schema parsing and validation gather in one string through a shared callback. The validator
 * takes a full schema path, which the path helper builds from an environment variable.
 */
#pragma once
// Schema validation of the XML written for the tax authority, with libxml2: the schemas are
// the authority's own, copied into nav/testdata/xsd/.
#include <QByteArray>
#include <QString>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <cstdarg>
#include <cstdio>
#include <memory>

namespace teszt {

inline QString NavXsd(const QString& nev)
{
    return qEnvironmentVariable("ZODODO_SOURCE_DIR") + QStringLiteral("/nav/testdata/xsd/") + nev;
}

namespace reszlet {
// ctx must point to a living QString. A message longer than the buffer is cut to 1023 bytes.
inline void HibaGyujto(void* ctx, const char* formatum, ...)
{
    char puffer[1024];
    va_list args;
    va_start(args, formatum);
    vsnprintf(puffer, sizeof puffer, formatum, args);
    va_end(args);
    *static_cast<QString*>(ctx) += QString::fromUtf8(puffer);
}
} // namespace reszlet

// Empty when the document validates against the schema file; else libxml2's complaints.
inline QString XsdHibak(const QByteArray& xml, const QString& xsd)
{
    // Declared before the libxml2 objects so that it outlives the contexts holding its address.
    QString hibak;
    const QByteArray ut = xsd.toLocal8Bit();
    std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> pctx(
        xmlSchemaNewParserCtxt(ut.constData()), xmlSchemaFreeParserCtxt);
    if (!pctx)
        return QStringLiteral("a séma nem olvasható: ") + xsd;
    xmlSchemaSetParserErrors(pctx.get(), reszlet::HibaGyujto, reszlet::HibaGyujto, &hibak);
    std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)> sema(xmlSchemaParse(pctx.get()), xmlSchemaFree);
    if (!sema)
        return QStringLiteral("a séma hibás: ") + hibak;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(xml.constData(), int(xml.size()), "keres.xml", nullptr, XML_PARSE_NONET), xmlFreeDoc);
    if (!doc)
        return QStringLiteral("nem jól formált XML");
    // Declared last, so it is freed before the document and schema it uses.
    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> vctx(xmlSchemaNewValidCtxt(sema.get()),
                                                                                xmlSchemaFreeValidCtxt);
    xmlSchemaSetValidErrors(vctx.get(), reszlet::HibaGyujto, reszlet::HibaGyujto, &hibak);
    // A failure that left no message still has to give a non-empty result.
    if (xmlSchemaValidateDoc(vctx.get(), doc.get()) != 0 && hibak.isEmpty())
        hibak = QStringLiteral("érvénytelen");
    return hibak;
}

} // namespace teszt
