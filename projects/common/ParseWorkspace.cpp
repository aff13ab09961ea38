// CParseCommandLine workspace readers: JSON workspace sections and the reference-folder workspace.
#include "ParseCommandLine.h"

#include "CommonRoutines.h"
#include "CommonLog.h"

#include <algorithm>
#include <fstream>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

std::string CParseCommandLine::JsonTypeName(const rapidjson::Value& v)
{
  if (v.IsNull()) return "null";
  if (v.IsBool()) return "a boolean";
  if (v.IsNumber()) return "a number";
  if (v.IsString()) return "a text";
  if (v.IsArray()) return "an array";
  return "an object";
}

void CParseCommandLine::WorkspaceError(const std::string& key, const std::string& problem)
{
  m_WorkspaceFailed = true;
  std::string line = "Error in JSON workspace " + m_WorkspaceSource;
  if (!key.empty()) line += ", key \"" + key + "\"";
  commonLogPrint((line + ": " + problem).c_str());
}

void CParseCommandLine::ReadWorkspaceSections()
{
  std::string text = m_WorkspaceText;
  if (text.empty()) return;

  m_WorkspaceSource = "given inline";
  if (text[0] != '[' && text[0] != '{')
  {
    // A file name. The option escaped characters outside ASCII as "\u" codes; the file is
    // opened by its real (UTF-8) name.
    std::string escaped = text;
    const std::string path = toUtf8String(unescapeText(escaped));
    m_WorkspaceSource = "\"" + text + "\"";
    std::string content;
    if (isFile(path)) readWholeFile(path, content);
    if (content.empty())
    {
      WorkspaceError("", "the file can not be opened");
      return;
    }
    text = content;
  }

  std::string json;
  if (!copyJsonText(text, json) || json[0] == '\0')
  {
    WorkspaceError("", "the workspace is empty");
    return;
  }

  // Line ends and tabs go everywhere (JSON strings may not hold them raw), blanks outside quotes.
  // Escaped backslashes are left to the JSON reader: "C:\\refs" reads as C:\refs.
  std::string filtered;
  filtered.reserve(json.size());
  for (char ch : json)
    if (!isWorkspaceStripChar(ch)) filtered += ch;

  // Parsed without recursion, so that a deeply nested text cannot exhaust the stack.
  rapidjson::Document document;
  document.Parse<rapidjson::kParseIterativeFlag>(filtered.c_str());
  if (document.HasParseError())
  {
    WorkspaceError("", std::string("not valid JSON (") +
                           rapidjson::GetParseError_En(document.GetParseError()) + " at offset " +
                           std::to_string(document.GetErrorOffset()) + ")");
    return;
  }

  static const struct
  {
    const char* name;
    void (CParseCommandLine::*read)(const JsonMemberIterator&);
  } kSections[] = {
      {"General", &CParseCommandLine::ReadGeneral},
      {"Blocks", &CParseCommandLine::ReadBlocks},
      {"Layers", &CParseCommandLine::ReadLayers},
      {"Variables", &CParseCommandLine::ReadVariables},
  };

  if (document.IsArray())
  {
    // Every member of every object element, in document order, by its name in any case.
    for (const rapidjson::Value& element : document.GetArray())
    {
      if (!element.IsObject()) continue;
      for (auto member = element.MemberBegin(); member != element.MemberEnd(); ++member)
      {
        const std::string name = member->name.GetString();
        bool known = false;
        for (const auto& section : kSections)
          if (!known && equalsIgnoreCase(name, std::string(section.name)))
          {
            (this->*section.read)(member);
            known = true;
          }
        if (!known) PrintLine("** Unexpected data type ** " + name);
      }
    }
    return;
  }
  if (!document.IsObject())
  {
    WorkspaceError("", "the workspace is " + JsonTypeName(document) + ", not an object or array");
    return;
  }
  // The sections in their fixed order, each looked up by FindSection.
  for (const auto& section : kSections)
  {
    JsonMemberIterator found;
    if (FindSection(document, section.name, found)) (this->*section.read)(found);
  }
}

bool CParseCommandLine::FindSection(const rapidjson::Value& document, const std::string& name,
                                    JsonMemberIterator& found) const
{
  if (!document.IsObject()) return false;
  std::string lower = name, upper = name;
  lowerCase(lower);
  upperCase(upper);
  for (const std::string& candidate : {name, lower, upper})
  {
    auto member = document.FindMember(candidate.c_str());
    if (member != document.MemberEnd())
    {
      found = member;
      return true;
    }
  }
  return false;
}

void CParseCommandLine::ReadBlocks(const JsonMemberIterator& member)
{
  const rapidjson::Value& section = member->value;
  if (!section.IsObject())
  {
    WorkspaceError(member->name.GetString(),
                   "expected an object of blocks, found " + JsonTypeName(section));
    return;
  }
  for (auto block = section.MemberBegin(); block != section.MemberEnd(); ++block)
    ReadBlock(block);
}

void CParseCommandLine::ReadBlock(const JsonMemberIterator& member)
{
  const rapidjson::Value& block = member->value;
  const std::string blockKey = member->name.GetString();
  if (!block.IsObject())
  {
    WorkspaceError(blockKey, "expected a block object, found " + JsonTypeName(block));
    return;
  }
  std::string blockName, handle;
  for (auto item = block.MemberBegin(); item != block.MemberEnd(); ++item)
  {
    const std::string name = item->name.GetString();
    const rapidjson::Value& value = item->value;
    const bool isBlockname = equalsIgnoreCase(name, std::string("Blockname"));
    if (isBlockname || equalsIgnoreCase(name, std::string("Handle")))
    {
      if (!value.IsString())
      {
        WorkspaceError(blockKey + "." + name, "expected a text, found " + JsonTypeName(value));
        continue;
      }
      (isBlockname ? blockName : handle) = value.GetString();
    }
    else if (equalsIgnoreCase(name, std::string("Attributes")) && !blockName.empty())
    {
      if (!value.IsObject())
      {
        WorkspaceError(blockKey + "." + name, "expected an object, found " + JsonTypeName(value));
        continue;
      }
      for (auto attribute = value.MemberBegin(); attribute != value.MemberEnd(); ++attribute)
      {
        std::string tag, text;
        const rapidjson::Value& entry = attribute->value;
        if (entry.IsObject())
        {
          for (auto part = entry.MemberBegin(); part != entry.MemberEnd(); ++part)
          {
            if (!part->value.IsString()) continue;
            const std::string partName = part->name.GetString();
            if (equalsIgnoreCase(partName, std::string("tag")))
              tag = part->value.GetString();
            else if (equalsIgnoreCase(partName, std::string("value")))
              text = part->value.GetString();
          }
        }
        else if (entry.IsString())
        {
          tag = attribute->name.GetString();
          text = entry.GetString();
        }
        else
          WorkspaceError(blockKey + ".Attributes." + attribute->name.GetString(),
                         "expected a text or an object, found " + JsonTypeName(entry));
        if (!tag.empty() && !text.empty())
          AddBlockAttribute(m_Blocks, blockName, handle, tag, text);
      }
    }
  }
}

void AddBlockAttribute(BlockList& blocks, std::string name, const std::string& handle,
                       std::string tag, std::string value)
{
  trimSpaces(name);
  lowerCase(name);
  trimSpaces(tag);
  trimSpaces(value);
  const bool known =
      std::find(blocks.names.begin(), blocks.names.end(), name) != blocks.names.end();
  bool placed = false;
  if (known)
    for (BlockEntry& entry : blocks.entries)
      if (equalsIgnoreCase(entry.Name, name) &&
          (entry.Handle.empty() || equalsIgnoreCase(entry.Handle, handle)))
      {
        entry.Attributes[tag] = value;
        placed = true;
      }
  if (placed) return;
  if (!known) blocks.names.push_back(name);
  BlockEntry entry;
  entry.Name = name;
  entry.Handle = handle;
  entry.Attributes[tag] = value;
  blocks.entries.push_back(entry);
}

void CParseCommandLine::ReadLayers(const JsonMemberIterator& member)
{
  const rapidjson::Value& section = member->value;
  if (section.IsString()) return;
  if (!section.IsObject())
  {
    WorkspaceError(member->name.GetString(),
                   "expected an object of layer lists, found " + JsonTypeName(section));
    return;
  }
  static const struct
  {
    const char* names[2];
    NyString CParseCommandLine::*list;
  } kLists[] = {
      {{"LayersOff", "Off"}, &CParseCommandLine::m_LayersOff},
      {{"LayersOn", "On"}, &CParseCommandLine::m_LayersOn},
      {{"PartOff", nullptr}, &CParseCommandLine::m_PartialOff},
      {{"PartOn", nullptr}, &CParseCommandLine::m_PartialOn},
      {{"RoomLayer", "RL"}, &CParseCommandLine::m_RLayers},
      {{"TextLayer", "TL"}, &CParseCommandLine::m_TLayers},
  };
  for (auto item = section.MemberBegin(); item != section.MemberEnd(); ++item)
  {
    const std::string name = item->name.GetString();
    const rapidjson::Value& value = item->value;
    std::string text;
    if (value.IsString())
      text = value.GetString();
    else if (value.IsArray())
    {
      bool first = true;
      for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
      {
        if (!value[i].IsString())
        {
          WorkspaceError(name + "[" + std::to_string(i) + "]",
                         "expected a layer name, found " + JsonTypeName(value[i]));
          continue;
        }
        if (!first) text += ';';
        text += value[i].GetString();
        first = false;
      }
    }
    else
      continue;
    for (const auto& list : kLists)
      if (equalsIgnoreCase(name, std::string(list.names[0])) ||
          (list.names[1] && equalsIgnoreCase(name, std::string(list.names[1]))))
      {
        this->*list.list = NyString(text.c_str(), CP_CURRENT);
        break;
      }
  }
}

void CParseCommandLine::ReadVariables(const JsonMemberIterator& member)
{
  const rapidjson::Value& section = member->value;
  if (section.IsString()) return;
  if (!section.IsObject())
  {
    WorkspaceError(member->name.GetString(),
                   "expected an object of variables, found " + JsonTypeName(section));
    return;
  }
  for (auto item = section.MemberBegin(); item != section.MemberEnd(); ++item)
  {
    WorkspaceVariable variable;
    variable.Name = item->name.GetString();
    variable.Number = 0.0;
    const rapidjson::Value& value = item->value;
    if (value.IsString())
      variable.Value = value.GetString();
    else if (value.IsObject())
    {
      for (auto part = value.MemberBegin(); part != value.MemberEnd(); ++part)
      {
        const std::string partName = part->name.GetString();
        const rapidjson::Value& v = part->value;
        if (v.IsString() && equalsIgnoreCase(partName, std::string("prefix")))
          variable.Prefix = v.GetString();
        else if (v.IsString() && equalsIgnoreCase(partName, std::string("value")))
          variable.Value = v.GetString();
        else if (v.IsDouble())
          variable.Number = v.GetDouble();
        else if (v.IsInt())
          variable.Number = v.GetInt();
      }
    }
    variable.Merge();
  }
}

bool WorkspaceVariable::Merge()
{
  for (WorkspaceVariable& known : g_WorkspaceVariables)
    if (equalsIgnoreCase(known.Name, Name))
    {
      known.Value = Value;
      known.Prefix = Prefix;
      known.Number = Number;
      return true;
    }
  g_WorkspaceVariables.push_back(*this);
  return false;
}

bool CParseCommandLine::ReadWorkspaceFile()
{
  if (m_WorkspaceFile.isEmpty()) return false;
  std::string server = escapeText(GetServerPath(), L"\\u", L"", false);
  if (!server.empty() && server.back() != '\\' && server.back() != '/') server += '/';
  const std::string path = escapeText(GetWorkspaceFile(), L"\\u", L"", false);

  std::ifstream file(path, std::ios::binary);
  if (!file.is_open())
  {
    commonLogPrint("Error Opening Workspace File", path.c_str());
    return false;
  }
  static const std::string kLongMarker = "MS_RFDIR > (your server path)\\";
  static const std::string kShortMarker = "MS_RFDIR > ";
  std::string line;
  while (std::getline(file, line))
  {
    trimSpaces(line);
    if (line.empty()) return false; // a blank line ends the folder list
    if (line[0] == '#') continue;
    size_t at = line.rfind(kLongMarker);
    if (at != std::string::npos)
    {
      if (server.empty())
      {
        commonLogPrint("Server Path Not Defined");
        continue;
      }
      line.replace(at, kLongMarker.size(), server);
    }
    else if ((at = line.rfind(kShortMarker)) != std::string::npos)
      line.erase(at, kShortMarker.size());
    else
      continue;
    m_XrefPath += ";";
    m_XrefPath += line.c_str();
    commonLogVerbose("Add to XREF Path", line.c_str());
  }
  if (file.bad()) commonLogPrint("Error while reading workspace file", path.c_str());
  return true;
}
