// NyDbDatabaseSummaryInfo: a drawing's document properties: eight texts (title, subject, author,
// keywords, comments, last saved by, revision number, hyperlink base) and custom key and value
// pairs.
//
// The database keeps one stored object. Callers take a copy with nyGetSummaryInfo, change it,
// and put it back with nyPutSummaryInfo, which records undo and copies the values into the
// stored object. Custom keys compare without regard to letter case; pairs keep their order.
#ifndef NY_DB_DATABASE_SUMMARY_INFO_H
#define NY_DB_DATABASE_SUMMARY_INFO_H

#include "NyArray.h"
#include "NyRxObject.h"
#include "NyString.h"

class NyDbDatabase;

class NyDbDatabaseSummaryInfo : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbDatabaseSummaryInfo);

  virtual NyString title() const = 0;
  virtual void setTitle(const NyString& value) = 0;
  virtual NyString subject() const = 0;
  virtual void setSubject(const NyString& value) = 0;
  virtual NyString author() const = 0;
  virtual void setAuthor(const NyString& value) = 0;
  virtual NyString keywords() const = 0;
  virtual void setKeywords(const NyString& value) = 0;
  virtual NyString comments() const = 0;
  virtual void setComments(const NyString& value) = 0;
  virtual NyString lastSavedBy() const = 0;
  virtual void setLastSavedBy(const NyString& value) = 0;
  virtual NyString revisionNumber() const = 0;
  virtual void setRevisionNumber(const NyString& value) = 0;
  virtual NyString hyperlinkBase() const = 0;
  virtual void setHyperlinkBase(const NyString& value) = 0;

  virtual int customInfoCount() const = 0;
  // Appends a pair (an existing key is not looked for).
  virtual void addCustomInfo(const NyString& key, const NyString& value) = 0;
  // NyError(eInvalidIndex) for an index outside the pairs.
  virtual void deleteCustomInfo(int index) = 0;
  // Removes the first pair of the key; false when there is none.
  virtual bool deleteCustomInfo(const NyString& key) = 0;
  virtual void getCustomInfo(int index, NyString& key, NyString& value) const = 0;
  // An index past the end first grows the list with empty pairs; below 0 is eInvalidIndex.
  virtual void setCustomInfo(int index, const NyString& key, const NyString& value) = 0;
  // The value of the first pair of the key; empty and false when there is none.
  virtual bool getCustomInfo(const NyString& key, NyString& value) const = 0;
  // Replaces the value of the first pair of the key, else appends a pair.
  virtual void setCustomInfo(const NyString& key, const NyString& value) = 0;

  virtual NyDbDatabase* database() const = 0;
  virtual void setDatabase(NyDbDatabase* database) = 0;

protected:
  NyDbDatabaseSummaryInfo() = default;
};

typedef NySmartPtr<NyDbDatabaseSummaryInfo> NyDbDatabaseSummaryInfoPtr;

// The value object behind the interface.
class NyDbSummaryInfoImpl : public NyDbDatabaseSummaryInfo
{
public:
  NyString title() const override { return m_fields[0]; }
  void setTitle(const NyString& value) override { m_fields[0] = value; }
  NyString subject() const override { return m_fields[1]; }
  void setSubject(const NyString& value) override { m_fields[1] = value; }
  NyString author() const override { return m_fields[2]; }
  void setAuthor(const NyString& value) override { m_fields[2] = value; }
  NyString keywords() const override { return m_fields[3]; }
  void setKeywords(const NyString& value) override { m_fields[3] = value; }
  NyString comments() const override { return m_fields[4]; }
  void setComments(const NyString& value) override { m_fields[4] = value; }
  NyString lastSavedBy() const override { return m_fields[5]; }
  void setLastSavedBy(const NyString& value) override { m_fields[5] = value; }
  NyString revisionNumber() const override { return m_fields[6]; }
  void setRevisionNumber(const NyString& value) override { m_fields[6] = value; }
  NyString hyperlinkBase() const override { return m_fields[7]; }
  void setHyperlinkBase(const NyString& value) override { m_fields[7] = value; }

  int customInfoCount() const override;
  void addCustomInfo(const NyString& key, const NyString& value) override;
  void deleteCustomInfo(int index) override;
  bool deleteCustomInfo(const NyString& key) override;
  void getCustomInfo(int index, NyString& key, NyString& value) const override;
  void setCustomInfo(int index, const NyString& key, const NyString& value) override;
  bool getCustomInfo(const NyString& key, NyString& value) const override;
  void setCustomInfo(const NyString& key, const NyString& value) override;

  NyDbDatabase* database() const override { return m_pDatabase; }
  void setDatabase(NyDbDatabase* database) override { m_pDatabase = database; }

  // Copies the eight texts and the pairs of another summary object (not its database);
  // NyError(eNotThatKindOfClass) for another kind of object.
  void copyFrom(const NyRxObject* other) override;

private:
  struct Pair
  {
    NyString key;
    NyString value;
  };
  int findKey(const NyString& key) const;

  NyString m_fields[8];
  NyArray<Pair, NyObjectsAllocator<Pair>> m_custom;
  NyDbDatabase* m_pDatabase = nullptr;
};

// A new summary object (made through the class) with the database's stored values, or empty.
// NyError(eNullObjectPointer) for a null database.
NyDbDatabaseSummaryInfoPtr nyGetSummaryInfo(NyDbDatabase* database);
// Makes the database of `info` take its values, recording undo first.
void nyPutSummaryInfo(const NyDbDatabaseSummaryInfo* info);

#endif
