#include "core/ReportTestSupport.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace vel::test {

void ExpectGolden(const std::string& name, const std::string& actual) {
    std::string path = std::string(VEL_SOURCE_DIR) + "/tests/golden/" + name;
    const char* write = std::getenv("VEL_WRITE_GOLDEN");
    if (write && std::string(write) == "1") {
        WriteFile(path, actual);
        return;
    }
    std::string expected = ReadAll(path);
    ASSERT_FALSE(expected.empty()) << "no golden file " << path;
    if (expected == actual)
        return;
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    ADD_FAILURE() << name << " differs from its golden file at byte " << at
                  << "\nexpected: " << expected.substr(at, 60)
                  << "\nactual:   " << actual.substr(at, 60);
}

namespace {

std::string Text(const xmlChar* s) {
    return s ? reinterpret_cast<const char*>(s) : "";
}

void CollectErrors(void* ctx, const char* fmt, ...) {
    auto* out = static_cast<std::string*>(ctx);
    char buf[512];
    va_list args;
    va_start(args, fmt);
    vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    *out += buf;
}

bool AllInNamespace(xmlNode* node, const std::string& uri) {
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (!n->ns || Text(n->ns->href) != uri || Text(n->ns->prefix) != "diff")
            return false;
        if (!AllInNamespace(n->children, uri))
            return false;
    }
    return true;
}

void CollectTexts(xmlNode* node, const std::string& tag, std::vector<std::string>& out) {
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (Text(n->name) == tag) {
            xmlChar* content = xmlNodeGetContent(n);
            std::string s = Text(content);
            xmlFree(content);
            if (!s.empty() && s[0] == '\n')
                s.erase(0, 1);
            out.push_back(s);
        }
        CollectTexts(n->children, tag, out);
    }
}

} // namespace

std::vector<std::string> ParsedReport::texts(const std::string& tag) const {
    std::vector<std::string> out;
    xmlDocPtr doc = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR);
    if (doc) {
        CollectTexts(xmlDocGetRootElement(doc), tag, out);
        xmlFreeDoc(doc);
    }
    return out;
}

ParsedReport ParseReport(const std::string& path) {
    ParsedReport r;
    r.file = path;
    xmlSetGenericErrorFunc(&r.error, CollectErrors);
    xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
    xmlSetGenericErrorFunc(nullptr, nullptr);
    if (!doc)
        return r;
    r.wellFormed = r.error.empty();
    r.encoding = Text(doc->encoding);
    xmlNode* root = xmlDocGetRootElement(doc);
    if (root) {
        r.rootName = Text(root->name);
        if (root->ns) {
            r.rootPrefix = Text(root->ns->prefix);
            r.rootNamespace = Text(root->ns->href);
        }
        r.everyElementInNamespace = AllInNamespace(root, r.rootNamespace);
        std::vector<std::string> linedata;
        for (xmlNode* n = root->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            std::string name = Text(n->name);
            xmlChar* content = xmlNodeGetContent(n);
            if (name == "file1" || name == "folder1")
                r.firstPath = Text(content);
            else if (name == "file2" || name == "folder2")
                r.secondPath = Text(content);
            else if (name == "linedata")
                ++r.linedataCount;
            xmlFree(content);
        }
    }
    xmlFreeDoc(doc);
    return r;
}

} // namespace vel::test
