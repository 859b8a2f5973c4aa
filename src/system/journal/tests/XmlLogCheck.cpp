#include "XmlLogCheck.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/ipc/ChildProcess.h"

namespace journaltest {

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Utf16LeOfAscii(std::string_view text)
{
    std::string bytes;
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

std::optional<std::vector<std::string>> ParseLog(const std::string& bytes)
{
    xmlDocPtr document = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "log.xml", nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (document == nullptr) {
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> bodies;
    xmlNodePtr root = xmlDocGetRootElement(document);
    if (root != nullptr && std::strcmp(reinterpret_cast<const char*>(root->name), "SysLog") == 0) {
        bodies.emplace();
        for (xmlNodePtr entry = root->children; entry != nullptr; entry = entry->next) {
            if (entry->type != XML_ELEMENT_NODE) {
                continue;
            }
            for (xmlNodePtr field = entry->children; field != nullptr; field = field->next) {
                if (field->type == XML_ELEMENT_NODE &&
                    std::strcmp(reinterpret_cast<const char*>(field->name), "MsgBody") == 0) {
                    xmlChar* text = xmlNodeGetContent(field);
                    bodies->emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
                    xmlFree(text);
                }
            }
        }
    }
    xmlFreeDoc(document);
    return bodies;
}

bool XmllintAccepts(const std::filesystem::path& path)
{
    auto child = platform::Spawn("/usr/bin/xmllint", {"--noout", "--nonet", path.string()});
    if (!child || child->WaitForExit(60000) != WAIT_OBJECT_0) {
        return false;
    }
    DWORD code = 1;
    return child->GetExitCode(code) && code == 0;
}

} // namespace journaltest
