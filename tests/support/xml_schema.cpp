#include "xml_schema.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace zavo::testing {

namespace {

void collect(void *faults, const char *format, ...)
{
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    *static_cast<std::string *>(faults) += line;
}

template<typename T, void (*Free)(T *)>
struct Freed
{
    void operator()(T *p) const { Free(p); }
};

} // namespace

std::string xmlSchemaFaults(const std::string &xml, const std::string &schemaPath)
{
    std::string faults;
    std::unique_ptr<xmlSchemaParserCtxt, Freed<xmlSchemaParserCtxt, xmlSchemaFreeParserCtxt>>
        parsing(xmlSchemaNewParserCtxt(schemaPath.c_str()));
    if (!parsing)
        return "the schema " + schemaPath + " cannot be opened";
    xmlSchemaSetParserErrors(parsing.get(), collect, collect, &faults);
    std::unique_ptr<xmlSchema, Freed<xmlSchema, xmlSchemaFree>> schema(xmlSchemaParse(parsing.get()));
    if (!schema)
        return "the schema " + schemaPath + " cannot be read: " + faults;
    std::unique_ptr<xmlDoc, Freed<xmlDoc, xmlFreeDoc>> document(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "export.xml", nullptr, XML_PARSE_NONET));
    if (!document)
        return "the file is not well-formed XML";
    std::unique_ptr<xmlSchemaValidCtxt, Freed<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt>> validating(
        xmlSchemaNewValidCtxt(schema.get()));
    xmlSchemaSetValidErrors(validating.get(), collect, collect, &faults);
    if (xmlSchemaValidateDoc(validating.get(), document.get()) != 0 && faults.empty())
        faults = "the file does not follow the schema";
    return faults;
}

std::string xmlFormFaults(const std::string &xml)
{
    std::unique_ptr<xmlParserCtxt, Freed<xmlParserCtxt, xmlFreeParserCtxt>> parsing(xmlNewParserCtxt());
    if (!parsing)
        return "no XML reader";
    std::unique_ptr<xmlDoc, Freed<xmlDoc, xmlFreeDoc>> document(
        xmlCtxtReadMemory(parsing.get(), xml.data(), static_cast<int>(xml.size()), "part.xml", nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (document && parsing->wellFormed)
        return {};
    const xmlError *error = xmlCtxtGetLastError(parsing.get());
    return error && error->message ? std::string(error->message) : std::string("not well-formed XML");
}

} // namespace zavo::testing
