// NyDbHyperlink, NyDbHyperlinkCollection, NyDbEntityHyperlinkPE: the hyperlinks an object
// carries (a URL, a description, a place inside the target and a flags word), the list in which
// they travel, and the protocol through which any object class is asked for them. Drawing
// objects keep them as extended data of the application "PE_URL".
#ifndef NY_DB_HYPERLINK_H
#define NY_DB_HYPERLINK_H

#include "NyArray.h"
#include "NyDbObjectId.h"
#include "NyRxObject.h"
#include "NyString.h"

class NyDbHyperlink
{
public:
  virtual ~NyDbHyperlink() = default;
  virtual NyString name() const = 0;
  virtual void setName(const NyString& name) = 0;
  virtual NyString description() const = 0;
  virtual void setDescription(const NyString& description) = 0;
  virtual NyString subLocation() const = 0;
  virtual void setSubLocation(const NyString& subLocation) = 0;
  // The description; without one the name, followed by " - " and the sub-location when there
  // is one.
  virtual NyString displayString() const = 0;
  virtual NyInt32 flags() const = 0;
  virtual void setFlags(NyInt32 flags) = 0;
};

class NyDbHyperlinkImpl : public NyDbHyperlink
{
public:
  NyDbHyperlinkImpl() = default;
  NyDbHyperlinkImpl(const NyString& name, const NyString& description, const NyString& subLocation)
      : m_name(name), m_description(description), m_subLocation(subLocation)
  {
  }
  NyString name() const override { return m_name; }
  void setName(const NyString& name) override { m_name = name; }
  NyString description() const override { return m_description; }
  void setDescription(const NyString& description) override { m_description = description; }
  NyString subLocation() const override { return m_subLocation; }
  void setSubLocation(const NyString& subLocation) override { m_subLocation = subLocation; }
  NyString displayString() const override;
  NyInt32 flags() const override { return m_flags; }
  void setFlags(NyInt32 flags) override { m_flags = flags; }

private:
  NyString m_name;
  NyString m_description;
  NyString m_subLocation;
  NyInt32 m_flags = 0;
};

class NyDbHyperlinkCollection : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbHyperlinkCollection);
  // New hyperlinks get flags 0.
  virtual void addHead(const NyString& name, const NyString& description,
                       const NyString& subLocation) = 0;
  virtual void addTail(const NyString& name, const NyString& description,
                       const NyString& subLocation) = 0;
  // Inserts at 0 <= index <= count; another index changes nothing.
  virtual void addAt(int index, const NyString& name, const NyString& description,
                     const NyString& subLocation) = 0;
  virtual void removeHead() = 0;
  virtual void removeTail() = 0;
  virtual void removeAt(unsigned int index) = 0;
  virtual int count() const = 0;
  // The hyperlink at the index (valid until the collection changes); NyError(eInvalidIndex)
  // for an index at or past count.
  virtual NyDbHyperlink* item(unsigned int index) const = 0;
};
typedef NySmartPtr<NyDbHyperlinkCollection> NyDbHyperlinkCollectionPtr;

class NyDbHyperlinkCollectionImpl : public NyDbHyperlinkCollection
{
public:
  static NyDbHyperlinkCollectionPtr createObject();
  void addHead(const NyString& name, const NyString& description,
               const NyString& subLocation) override;
  void addTail(const NyString& name, const NyString& description,
               const NyString& subLocation) override;
  void addAt(int index, const NyString& name, const NyString& description,
             const NyString& subLocation) override;
  void removeHead() override;
  void removeTail() override;
  void removeAt(unsigned int index) override;
  int count() const override { return int(m_links.length()); }
  NyDbHyperlink* item(unsigned int index) const override;

private:
  mutable NyArray<NyDbHyperlinkImpl> m_links;
};

typedef NyArray<NyDbObjectId> NyDbObjectIdArray;

class NyDbEntityHyperlinkPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbEntityHyperlinkPE);
  // A new collection with the object's hyperlinks (only the first with oneOnly).
  virtual NyDbHyperlinkCollectionPtr getHyperlinkCollection(const NyRxObject* object,
                                                            bool oneOnly = false,
                                                            bool ignoreBlockDefinitions = true) = 0;
  virtual NyDbHyperlinkCollectionPtr
  getHyperlinkCollectionWithFields(const NyRxObject* object, bool oneOnly = false,
                                   bool ignoreBlockDefinitions = true)
  {
    return getHyperlinkCollection(object, oneOnly, ignoreBlockDefinitions);
  }
  virtual NyDbHyperlinkCollectionPtr getHyperlinkCollection(const NyDbObjectIdArray& ids,
                                                            bool oneOnly = false,
                                                            bool ignoreBlockDefinitions = true) = 0;
  // Replaces the object's hyperlinks (the object open for write).
  virtual void setHyperlinkCollection(NyRxObject* object,
                                      const NyDbHyperlinkCollection* collection) = 0;
  virtual NyUInt32 getHyperlinkCount(const NyRxObject* object,
                                     bool ignoreBlockDefinitions = true) = 0;
  virtual NyUInt32 getHyperlinkCount(const NyDbObjectIdArray& ids,
                                     bool ignoreBlockDefinitions = true) = 0;
  virtual bool hasHyperlink(const NyRxObject* object, bool ignoreBlockDefinitions = true) = 0;
  virtual bool hasHyperlink(const NyDbObjectIdArray& ids, bool ignoreBlockDefinitions = true) = 0;
};

// The drawing objects' implementation: the hyperlinks as "PE_URL" extended data.
class NyDbEntityHyperlinkPEImpl : public NyDbEntityHyperlinkPE
{
public:
  NyDbHyperlinkCollectionPtr getHyperlinkCollection(const NyRxObject* object, bool oneOnly,
                                                    bool ignoreBlockDefinitions) override;
  NyDbHyperlinkCollectionPtr getHyperlinkCollection(const NyDbObjectIdArray& ids, bool oneOnly,
                                                    bool ignoreBlockDefinitions) override;
  void setHyperlinkCollection(NyRxObject* object,
                              const NyDbHyperlinkCollection* collection) override;
  NyUInt32 getHyperlinkCount(const NyRxObject* object, bool ignoreBlockDefinitions) override;
  NyUInt32 getHyperlinkCount(const NyDbObjectIdArray& ids, bool ignoreBlockDefinitions) override;
  bool hasHyperlink(const NyRxObject* object, bool ignoreBlockDefinitions) override;
  bool hasHyperlink(const NyDbObjectIdArray& ids, bool ignoreBlockDefinitions) override;
  // Appends the object's hyperlinks to the collection.
  virtual void readHyperlinks(const NyRxObject* object, NyDbHyperlinkCollection* collection,
                              bool oneOnly);
};

// Registers the hyperlink classes and attaches the drawing objects' implementation to entities
// and block table records; the second call takes them away again.
void nyDbInitHyperlinks();
void nyDbUninitHyperlinks();

#endif
