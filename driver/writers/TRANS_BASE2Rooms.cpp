// TRANS_BASE2: room and text layers, the name lists of the options, room ids and names, the CSV
// list of written elements and the room and text-layer JSON file.
#include "TRANS_BASE2.h"

#include "CommonRoutines.h"
#include "DrawingConverter.h"
#include "DriverLog.h"
#include "ParseCommandLine.h"
#include "SMEMORYFILE.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <iomanip>
#include <sstream>

namespace
{
// The option value in ASCII form, cut at every ";" (empty pieces kept).
std::vector<std::string> pieces(const NyString& value)
{
  std::vector<std::string> list;
  splitAtChar(toEscapedText(value), list, ';');
  return list;
}

void append(std::vector<std::string>& list, const NyString& value)
{
  for (const std::string& piece : pieces(value))
    list.push_back(piece);
}

std::string upper(std::string text)
{
  return upperCase(text);
}

// JSON string text of kit text: quotes and backslashes escaped, every character outside
// printable ASCII as "\u" and four hexadecimal digits (pairs above the basic plane).
std::string jsonText(const std::string& ascii)
{
  std::string out;
  for (size_t i = 0; i < ascii.size(); ++i)
  {
    const unsigned char c = static_cast<unsigned char>(ascii[i]);
    // The ASCII form already wrote "\u" and four digits for other characters; keep them.
    if (c == '\\' && i + 5 < ascii.size() && ascii[i + 1] == 'u' &&
        std::isxdigit(static_cast<unsigned char>(ascii[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(ascii[i + 3])) &&
        std::isxdigit(static_cast<unsigned char>(ascii[i + 4])) &&
        std::isxdigit(static_cast<unsigned char>(ascii[i + 5])))
    {
      out += ascii.substr(i, 6);
      i += 5;
    }
    else if (c == '"' || c == '\\')
    {
      out += '\\';
      out += static_cast<char>(c);
    }
    else if (c < 0x20 || c > 0x7E)
    {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", c);
      out += buffer;
    }
    else
      out += static_cast<char>(c);
  }
  return out;
}

// A CSV field: quoted, with inner quotes doubled, when it holds a separator or a quote.
std::string csvField(const std::string& text)
{
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text)
  {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

bool inside(const POLYLINE_ELEMENT& outline, double x, double y)
{
  return PointInPolygon(outline.points, x, y);
}
} // namespace

void TRANS_BASE2::SetRoomLayers(const NyString& value)
{
  append(roomLayers, value);
  if (!roomLayers.empty() && !textLayers.empty())
    for (const std::string& r : roomLayers)
      for (const std::string& t : textLayers)
        roomTextPairs.emplace(upper(r), upper(t));
}

void TRANS_BASE2::SetTextLayers(const NyString& value)
{
  append(textLayers, value);
  if (!roomLayers.empty() && !textLayers.empty())
    for (const std::string& r : roomLayers)
      for (const std::string& t : textLayers)
        roomTextPairs.emplace(upper(r), upper(t));
}

void TRANS_BASE2::SetLayersOff(const NyString& value)
{
  append(layersOffList, value);
}

void TRANS_BASE2::SetLayersOn(const NyString& value)
{
  append(layersOnList, value);
}

void TRANS_BASE2::SetPartsOff(const NyString& value)
{
  append(partOffList, value);
}

void TRANS_BASE2::SetPartsOn(const NyString& value)
{
  append(partOnList, value);
}

void TRANS_BASE2::SetIgnoredBlockNames(const NyString& value)
{
  ignoredBlockNamesText = value;
  ignoredBlockNamesText.makeUpper();
  append(ignoredBlockNames, ignoredBlockNamesText);
}

void TRANS_BASE2::SetRoomAttributeNames(const NyString& value)
{
  roomAttributeText = value;
  roomAttributeText.makeUpper();
  NyArray<NyString> names;
  SplitToArray(roomAttributeText, names, true);
  for (int i = 0; i < static_cast<int>(names.length()); ++i)
    roomAttributeNames.push_back(names[i]);
}

bool TRANS_BASE2::FindRoomId(const POLYLINE_ELEMENT& outline, const std::string& textLayer,
                             std::string& id)
{
  for (ROOM_LABEL& label : Shared().roomLabels)
  {
    if (inside(outline, label.x, label.y))
    {
      label.used = 1;
      id = toEscapedText(label.name);
      return true;
    }
    label.used = 0;
  }
  if (!currentView) return false;
  for (LAYER_ENTRY& layer : currentView->layers)
  {
    if (!equalsIgnoreCase(toEscapedText(layer.layerName), textLayer)) continue;
    layer.roomOrTextLayer = 1;
    for (ELEMENT_LISTS& lists : layer.colours)
      for (FONT_ENTRY& font : lists.fonts)
        for (TEXT_ELEMENT& text : font.texts)
        {
          if (!text.roomIdCandidate) continue;
          if (inside(outline, text.x, text.y))
          {
            id = toEscapedText(text.text);
            text.used = 1;
            return true;
          }
          text.used = 0;
        }
  }
  for (GROUP_ENTRY& group : currentView->groups)
    for (LAYER_ENTRY& layer : group.layers)
    {
      const std::string name = toEscapedText(layer.layerName);
      if (!equalsIgnoreCase(name, textLayer) && name != "0") continue;
      layer.roomOrTextLayer = 1;
      for (ELEMENT_LISTS& lists : layer.colours)
        for (FONT_ENTRY& font : lists.fonts)
          for (TEXT_ELEMENT& text : font.texts)
          {
            bool counts = text.roomIdCandidate != 0;
            if (!counts && !roomAttributeText.isEmpty())
            {
              NyString tag(text.attributeTag);
              tag.makeUpper();
              counts = std::find(roomAttributeNames.begin(), roomAttributeNames.end(), tag) !=
                       roomAttributeNames.end();
            }
            if (!counts) continue;
            if (inside(outline, text.x, text.y))
            {
              id = toEscapedText(text.text);
              LogVerbose("rmId", id);
              text.used = 1;
              return true;
            }
            text.used = 0;
          }
    }
  return false;
}

void TRANS_BASE2::CollectTextLayerTexts(std::vector<std::string>& texts)
{
  if (!currentView) return;
  auto collect = [&](std::list<LAYER_ENTRY>& layers)
  {
    for (LAYER_ENTRY& layer : layers)
    {
      if (!containsIgnoreCase(textLayers, toEscapedText(layer.layerName))) continue;
      layer.roomOrTextLayer = 1;
      for (ELEMENT_LISTS& lists : layer.colours)
        for (FONT_ENTRY& font : lists.fonts)
          for (TEXT_ELEMENT& text : font.texts)
          {
            if (!text.roomIdCandidate) continue;
            const std::string value = toEscapedText(text.text);
            if (!containsString(texts, value)) texts.push_back(value);
          }
    }
  };
  collect(currentView->layers);
  for (GROUP_ENTRY& group : currentView->groups)
    collect(group.layers);
}

void TRANS_BASE2::MakeRoomName(const std::string& name, std::string& idName,
                               std::string& displayName, bool unique)
{
  idName = displayName = name;
  for (size_t i = 0; i < idName.size(); ++i)
  {
    const unsigned char c = static_cast<unsigned char>(idName[i]);
    if (c >= 128) idName[i] = '_';
    if (c < 32) idName[i] = displayName[i] = '_';
  }
  size_t at = idName.find("&#x");
  while (at != std::string::npos)
  {
    const size_t semicolon = idName.find(';', at);
    if (semicolon == at + 7) idName.replace(at, 8, "_");
    at = idName.find("&#x", at + 1);
  }
  for (char& c : idName)
    if (std::string("*%^$#@! ").find(c) != std::string::npos) c = '_';
  if (unique)
  {
    while (containsString(usedRoomNames, idName))
      idName += "_";
    usedRoomNames.push_back(idName);
  }
}

void TRANS_BASE2::WriteCsvLine(int64_t element, const std::string& handle,
                               const std::string& blockHandle, const std::string& className)
{
  std::string c = className;
  if (c.compare(0, 4, "AcDb") == 0) c.erase(0, 4);
  if (csvFailed || !handleAllLayers) return;
  if (csvPath.empty())
  {
    std::string name = toEscapedText(outputFileName);
    if (name.find('.') != std::string::npos && name.size() >= 4) name.erase(name.size() - 4);
    csvPath = name + ".csv";
  }
  std::ostringstream line;
  line << "vt_" << element << "," << csvField(handle) << "," << csvField(blockHandle) << ","
       << csvField(c);
  if (currentGroupName.isEmpty())
    line << ",\"\"";
  else
  {
    std::string group = toEscapedText(currentGroupName) + "_" + std::to_string(groupCounter);
    replaceAll(group, "\"", "\"\"");
    line << ",\"" << group << "\"";
  }
  csvText += line.str() + "\n";
}

void TRANS_BASE2::CloseCsv()
{
  if (csvPath.empty() || csvFailed) return;
  if (!WriteFileAtomically(csvPath, csvText, false)) csvFailed = true;
  csvPath.clear();
  csvText.clear();
}

void TRANS_BASE2::WriteRoomLayerFile()
{
  if (roomLayers.empty() || textLayers.empty() || !currentView) return;
  std::vector<std::string> linked;
  int duplicates = 0;
  std::vector<std::string> unlinked;
  CollectTextLayerTexts(unlinked);
  std::string path = toEscapedText(outputFileName);
  const size_t dot = path.rfind('.');
  if (dot != std::string::npos) path.erase(dot);
  path += ".rl.json";

  std::ostringstream o;
  o << "{\n\"details\": {\n";
  o << "\t\"Input File\": \"" << jsonText(toEscapedText(inputFileName)) << "\",\n";
  if (roomLayers.size() == 1)
    o << " \t\"Room Layer\": \"" << jsonText(roomLayers[0]) << "\",\n";
  else
  {
    o << "     \"Room Layer\": [\n";
    for (size_t i = 0; i < roomLayers.size(); ++i)
      o << "          \"" << jsonText(roomLayers[i]) << "\""
        << (i + 1 < roomLayers.size() ? "," : "") << "\n";
    o << "     ],\n";
  }
  if (textLayers.size() == 1)
    o << "\t\"Text Layer\": \"" << jsonText(textLayers[0]) << "\"\n";
  else
  {
    o << "\t\"Text Layer\": [\n";
    for (size_t i = 0; i < textLayers.size(); ++i)
      o << "\t\t          \"" << jsonText(textLayers[i]) << "\""
        << (i + 1 < textLayers.size() ? "," : "") << "\n";
    o << " \t]\n";
  }
  o << " \t},\n\"Linked\": [\n";
  bool firstObject = true;
  auto rooms = [&](std::list<LAYER_ENTRY>& layers, const std::string& roomLayer, bool unique)
  {
    for (LAYER_ENTRY& layer : layers)
    {
      if (!equalsIgnoreCase(toEscapedText(layer.layerName), roomLayer)) continue;
      layer.roomOrTextLayer = 1;
      for (ELEMENT_LISTS& lists : layer.colours)
        for (POLYLINE_ELEMENT& outline : lists.polylines)
        {
          std::string id;
          for (const std::string& textLayer : textLayers)
          {
            if (!FindRoomId(POLYLINE_ELEMENT::CopyOf(outline), textLayer, id)) continue;
            if (containsString(linked, id))
            {
              std::string suffix =
                  g_DuplicateNamePattern.empty() ? "_Dupe_%DCNT" : g_DuplicateNamePattern;
              replaceAll(suffix, "%DCNT", std::to_string(++duplicates));
              id += suffix;
            }
            else
              linked.push_back(id);
            outline.roomName = id;
            outline.roomLinked = 1;
            std::string idName, displayName;
            MakeRoomName(id, idName, displayName, unique);
            if (!firstObject) o << ",\n";
            firstObject = false;
            o << " \t{\n";
            o << "\t\t\"Name\": \"" << jsonText(idName) << "\",\n";
            o << "\t\t\"Handle\" : \"" << jsonText(outline.handle) << "\",\n";
            o << std::fixed << std::setprecision(outline.markedValue > 100 ? 0 : 2);
            o << "\t\t\"Area\" : " << outline.markedValue << ",\n";
            o << "\t\t\"Real Name\" : \"" << jsonText(displayName) << "\"\n";
            o << "\t}";
            unlinked.erase(std::remove(unlinked.begin(), unlinked.end(), id), unlinked.end());
          }
        }
    }
  };
  for (const std::string& roomLayer : roomLayers)
  {
    rooms(currentView->layers, roomLayer, true);
    for (GROUP_ENTRY& group : currentView->groups)
      rooms(group.layers, roomLayer, false);
  }
  if (!firstObject) o << "\n";
  o << "     ],\n\"Unlinked\": ";
  if (unlinked.empty())
    o << "\n\"\"\n";
  else
  {
    o << "\t[";
    for (size_t i = 0; i < unlinked.size(); ++i)
      o << (i ? "," : "") << "\n\t\t\"" << jsonText(unlinked[i]) << "\"";
    o << "\n\t]\n";
  }
  o << "}\n";
  if (!WriteFileAtomically(path, o.str(), false)) LogPrint("Error writing room layer file", path);
}

int TRANS_BASE2::MarkRoomOutlines()
{
  if (roomLayers.empty() || !textLayers.empty() || !roomsWithoutTextLayer || !currentView) return 0;
  auto mark = [&](std::list<LAYER_ENTRY>& layers)
  {
    for (LAYER_ENTRY& layer : layers)
    {
      if (!containsIgnoreCase(roomLayers, toEscapedText(layer.layerName))) continue;
      layer.roomOrTextLayer = 0;
      for (ELEMENT_LISTS& lists : layer.colours)
        for (POLYLINE_ELEMENT& outline : lists.polylines)
          if (outline.closed) outline.roomOutline = 1;
    }
  };
  mark(currentView->layers);
  for (GROUP_ENTRY& group : currentView->groups)
    mark(group.layers);
  return 0;
}
