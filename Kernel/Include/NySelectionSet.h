// NySelectionSet: the database-neutral selection interfaces: selection sets, their iterators
// and the records of how an object was selected.
//
// The runtime only declares and registers these abstract classes; each database (drawing or
// DGN) implements them. Objects are named by their generic id, the pointer to the id's stub
// record; subentities by a full subentity path from the outermost container down. None of
// the classes can be created by name.
#ifndef NY_SELECTION_SET_H
#define NY_SELECTION_SET_H

#include "NyArray.h"
#include "NyRxObject.h"

class NyDbStub;
class NyDbFullSubentPath;
class NyGePoint3d;

// How an object came into a selection.
class NyDbSelectionMethod : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbSelectionMethod);
};
typedef NySmartPtr<NyDbSelectionMethod> NyDbSelectionMethodPtr;

// Selection in a view by points and a mode.
class NyDbVisualSelection : public NyDbSelectionMethod
{
public:
  NY_DECLARE_MEMBERS(NyDbVisualSelection);

  // How the points select.
  enum Mode
  {
    kPoint = 0,    // a pick at a point
    kBox = 1,      // two corners: a window drawn left to right, else a crossing window
    kWindow = 2,   // objects inside
    kCrossing = 3, // objects inside or crossing
    kFence = 4,    // objects crossing the fence line
    kWPoly = 5,    // objects inside the polygon
    kCPoly = 6     // objects inside or crossing the polygon
  };
  // Whether and how subentities are selected (flags; 0 selects whole top-level objects).
  enum SubentSelectionMode
  {
    kDisableSubents = 0,
    kEnableSubents = 1,          // subentity paths at the hit marker
    kSelectThroughViewports = 2, // from paper space through its viewports into model space
    kNestedSubentPaths = 4       // nested objects as paths from the outermost container
  };

  // The object in whose view the points were given.
  virtual NyDbStub* viewObjectId() const = 0;
  // The points in the order given.
  virtual const NyArray<NyGePoint3d, NyMemoryAllocator<NyGePoint3d>>& pickPoints() const = 0;
  virtual Mode selectionMode() const = 0;
};

// Stands on one object of its set at a time.
class NySelectionSetIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NySelectionSetIterator);

  virtual NyDbSelectionMethodPtr currentMethod() const = 0;
  // True once past the last object.
  virtual bool atEnd() const = 0;
  // Moves to the next object; false when there is none.
  virtual bool advance() = 0;
  // Subentity paths recorded for the current object (0 at the end).
  virtual NyUInt32 currentSubentityCount() const = 0;
  // False at the end or for a bad index.
  virtual bool currentSubentity(NyUInt32 index, NyDbFullSubentPath& path) const = 0;
  virtual NyDbStub* currentId() const = 0;
};
typedef NySmartPtr<NySelectionSetIterator> NySelectionSetIteratorPtr;

class NySelectionSet : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NySelectionSet);

  // The database the set belongs to.
  virtual NyRxObject* ownerDatabase() const = 0;
  // A new iterator standing on the first object.
  virtual NySelectionSetIteratorPtr createIterator() const = 0;
  virtual NyUInt32 objectCount() const = 0;
  // Subentity paths recorded for the object; 0 unless a database counts them.
  virtual NyUInt32 subentityCount(NyDbStub* id) const;
  // An object already in the set is left unchanged.
  virtual void addObject(NyDbStub* id, NyDbSelectionMethod* method) = 0;
  // Adds the path, and its object when that is not in the set yet.
  virtual void addSubentity(const NyDbFullSubentPath& path, NyDbSelectionMethod* method) = 0;
  // Every object and path of the other set, read through its iterator.
  virtual void addSet(const NySelectionSet* other) = 0;
  virtual void removeObject(NyDbStub* id) = 0;
  virtual void removeSubentity(const NyDbFullSubentPath& path) = 0;
  virtual void removeSet(const NySelectionSet* other) = 0;
  virtual bool containsObject(NyDbStub* id) const = 0;
  virtual bool containsSubentity(const NyDbFullSubentPath& path) const = 0;
  // The method recorded for the object, or null.
  virtual NyDbSelectionMethodPtr methodOfObject(NyDbStub* id) const = 0;
  virtual void removeAll() = 0;
};
typedef NySmartPtr<NySelectionSet> NySelectionSetPtr;

#endif
