// NyCodePageTable: the process-wide table of code-page descriptors and registered big fonts.
//
// One descriptor per identifier, created once and never moved while the table is built. The
// single-byte tables are built into the program and shared; the double-byte maps of the Asian
// code pages are loaded on first need (from the init file when registered, else from the C
// library's converters), each under its descriptor's own lock. The table lock guards building,
// clearing and the look-ups of descriptor pointers. Conversions read descriptors without a lock.
#ifndef NY_CODE_PAGE_TABLE_H
#define NY_CODE_PAGE_TABLE_H

#include "NyArray.h"
#include "NyCodePage.h"
#include "NyMutex.h"
#include "NyString.h"

#include <atomic>

// One code page.
struct NyCodePageDesc
{
  NyMutex mutex;
  NyInt32 dbcsOffset = 0;                    // in the init file, relative to byte 256; 0: none
  const NyUInt16* singleByteTable = nullptr; // bytes 0x80-0xFF
  NyArray<NyUInt16> leadByteRanges;          // low byte first lead byte, high byte last
  NyArray<NyUInt32> doubleByteMap;           // (code << 16) | Unicode, ascending by code
  NyInt32 id = 0;
  NyString name;
  NyInt32 windowsCodePage = 0;
  std::atomic<bool> loaded{true};

  // True when the code page maps nothing at and above 0x80 by its single-byte table.
  bool hasZeroTable() const;
  // Loads the double-byte map (init file, else the C library); eCodepageNotFound when neither
  // can give it.
  NyResult loadDoubleByteTable();
};

// A registered big font: its name in normal form and its big-font code.
struct NyBigFontRecord
{
  NyString name;
  NyInt32 code;
  bool operator==(const NyBigFontRecord& other) const
  {
    return code == other.code && name == other.name;
  }
};

class NyCodePageTable
{
public:
  NyCodePageTable();
  ~NyCodePageTable();

  // The descriptor of an identifier; outside 0-45 the value-0 descriptor.
  NyCodePageDesc* descriptor(int id);
  NyCodePageDesc* descriptorByWindowsCodePage(int windowsCodePage);
  NyCodePageDesc* descriptorByName(const NyString& name);

  // Big fonts by normal-form name: the registered ones first, then the built-in ones; -1 when
  // the font is no big font.
  int bigFontCode(const NyString& normalName);
  // eNotApplicable when the font is already known.
  NyResult addBigFont(const NyString& normalName, int code);

  void build();
  void clear();

private:
  NyMutex m_mutex;
  NyArray<NyBigFontRecord>* m_pBigFonts = nullptr;
  NyCodePageDesc* m_descriptors[46] = {};
};

// The process-wide table, built on first use.
NyCodePageTable& nyCodePageTable();
// The registered init-file path (empty when none).
NyString nyCodePageInitFile();

#endif
