// SvgTestSupport: a small expat-based XML tree for reading the writers' documents back, and
// file helpers shared by the writer tests.
#ifndef QV_SVG_TEST_SUPPORT_H
#define QV_SVG_TEST_SUPPORT_H

#include "../DriverTestSupport.h"

#include <expat.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace svgtest
{
struct XmlNode
{
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
  std::vector<std::unique_ptr<XmlNode>> children;
  XmlNode* parent = nullptr;

  std::string Attr(const std::string& key) const
  {
    auto it = attributes.find(key);
    return it == attributes.end() ? std::string() : it->second;
  }
  bool Has(const std::string& key) const { return attributes.count(key) != 0; }
  // Every node below this one (depth first) that satisfies the test.
  void Collect(const std::function<bool(const XmlNode&)>& test,
               std::vector<const XmlNode*>& found) const
  {
    for (const auto& child : children)
    {
      if (test(*child)) found.push_back(child.get());
      child->Collect(test, found);
    }
  }
  std::vector<const XmlNode*> All(const std::string& element) const
  {
    std::vector<const XmlNode*> found;
    Collect([&](const XmlNode& n) { return n.name == element; }, found);
    return found;
  }
  const XmlNode* ById(const std::string& id) const
  {
    std::vector<const XmlNode*> found;
    Collect([&](const XmlNode& n) { return n.Attr("id") == id; }, found);
    return found.empty() ? nullptr : found.front();
  }
};

struct XmlDocument
{
  XmlNode root;
  bool ok = false;
  std::string error;
};

inline XmlDocument ParseXml(const std::string& text)
{
  XmlDocument doc;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XmlNode* current = &doc.root;
  XML_SetUserData(parser, &current);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes)
      {
        XmlNode*& node = *static_cast<XmlNode**>(data);
        auto child = std::make_unique<XmlNode>();
        child->name = name;
        child->parent = node;
        for (int i = 0; attributes[i]; i += 2)
          child->attributes[attributes[i]] = attributes[i + 1];
        XmlNode* raw = child.get();
        node->children.push_back(std::move(child));
        node = raw;
      },
      [](void* data, const XML_Char*)
      {
        XmlNode*& node = *static_cast<XmlNode**>(data);
        node = node->parent;
      });
  XML_SetCharacterDataHandler(parser,
                              [](void* data, const XML_Char* s, int len)
                              {
                                XmlNode*& node = *static_cast<XmlNode**>(data);
                                node->text.append(s, static_cast<size_t>(len));
                              });
  doc.ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
  if (!doc.ok)
    doc.error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                std::to_string(XML_GetCurrentLineNumber(parser));
  XML_ParserFree(parser);
  return doc;
}

inline std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string ReadGzip(const std::string& path)
{
  std::string text;
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return text;
  char buffer[4096];
  int n;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(n));
  gzclose(file);
  return text;
}

// Numbers of a path's d attribute, in order (commands dropped).
inline std::vector<double> PathNumbers(const std::string& d)
{
  std::vector<double> numbers;
  const char* p = d.c_str();
  while (*p)
  {
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end != p)
    {
      numbers.push_back(v);
      p = end;
    }
    else
      ++p;
  }
  return numbers;
}
} // namespace svgtest

#endif
