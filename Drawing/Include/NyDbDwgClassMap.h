// NyDbDwgClassMap: the built-in class table: the run-time class descriptors of the classes that
// DWG files store under fixed object types 1 to 82 (and of four built-in classes without one),
// their registration, and the lookups between fixed types and classes.
//
// The table is one process-wide object (nyDbBuiltInClassTable) of 87 static descriptors
// (Entries), one per row; row r of rows 1..82 is the class of fixed DWG type r. A row is free
// until its class's registration function fills its Entry and enters it into the run-time class
// dictionary (nyDbRegisterBuiltInClass); unregistering takes it out again and frees what it
// gathered, but the Entry stays and can be registered again. Registration belongs to module
// initialisation and is not locked. A class registered here keeps the drawing format's class
// and DXF names ("AcDbLine", "LINE"), which are given once, in the table's row facts.
//
// A class of the table declares NY_DECLARE_MEMBERS as usual and defines its members with
// NY_DB_BUILTIN_CONS_DEFINE_MEMBERS (or the _NO_CONS_ form for the abstract rows) with its row:
// its rxInit then registers the row with the row's facts and its desc() is the row's Entry.
#ifndef NY_DB_DWG_CLASS_MAP_H
#define NY_DB_DWG_CLASS_MAP_H

#include "NyRxClass.h"

class NyDbDwgClassMap
{
public:
  // A row's class descriptor: counting does nothing, the table owns it.
  class Entry : public NyStaticRxObject<NyRxClass>
  {
  };

  enum
  {
    kLastFixedType = 82, // rows 0..82: fixed DWG object types
    kRowCount = 87       // rows 83..86: built-in classes without a fixed type
  };

  // What a row registers with; a row that is free for good has no class name.
  struct RowFacts
  {
    const wchar_t* className;
    const wchar_t* dxfName;
    int dwgVersion;
    int maintenanceVersion;
    int proxyFlags;
    int customFlags;
  };

  NyDbDwgClassMap();
  ~NyDbDwgClassMap();
  NyDbDwgClassMap(const NyDbDwgClassMap&) = delete;
  NyDbDwgClassMap& operator=(const NyDbDwgClassMap&) = delete;

  // "VuduvuROZ Classes": the application name of every class registered through the table.
  const NyString& appName() const { return m_appName; }
  // The facts of a row of the system's table; NyError(eInvalidIndex) past row 86.
  static const RowFacts& rowFacts(int row);

  // The row of a descriptor that is one of the Entries of rows 0..82, else 0.
  int fixedTypeOf(const NyRxClass* desc) const;
  // True when the descriptor is one of the Entries of rows 0..82.
  bool hasFixedType(const NyRxClass* desc) const;
  // The Entry of a fixed type (registered or not); NyError(eInvalidInput) above 82.
  NyRxClass* classForType(NyUInt16 type) const;
  // The registered descriptor of a row, or null while the row is free; NyError(eInvalidInput)
  // above 86.
  NyRxClass* registeredSlot(NyUInt16 row) const;

private:
  friend NyRxClass* nyDbRegisterBuiltInClass(NyDbDwgClassMap*, int, const NyRxClass*,
                                             NyPseudoConstructor, const NyString&, const NyString&,
                                             int, int, int, int);
  friend void nyDbUnregisterBuiltInClass(NyDbDwgClassMap*, int);

  NyString m_appName;
  Entry m_entries[kRowCount];
  NyRxClass* m_slots[kRowCount];
};

// The process-wide table.
NyDbDwgClassMap* nyDbBuiltInClassTable();

// Fills a row's Entry and enters it into the class dictionary under its class name; answers the
// Entry. NyError(eInvalidIndex) for a row past 86, NyError(eDuplicateKey) for a row already
// registered (which stays as it was).
NyRxClass* nyDbRegisterBuiltInClass(NyDbDwgClassMap* table, int row, const NyRxClass* parent,
                                    NyPseudoConstructor pseudoConstructor,
                                    const NyString& className, const NyString& dxfName,
                                    int dwgVersion, int maintenanceVersion, int proxyFlags,
                                    int customFlags);
// The same with the row's own facts (NyDbDwgClassMap::rowFacts).
NyRxClass* nyDbRegisterBuiltInRow(int row, const NyRxClass* parent,
                                  NyPseudoConstructor pseudoConstructor);
// Takes a row out of the class dictionary and frees what it gathered while registered.
// NyError(eInvalidIndex) past row 86, NyError(eNotInitializedYet) for a free row.
void nyDbUnregisterBuiltInClass(NyDbDwgClassMap* table, int row);

// The pseudo-constructor of the abstract rows: NyError(eNotApplicable).
NyRxObjectPtr nyDbAbstractBuiltInConstructor();

// desc, cast, isA, queryX and rxInit/rxUninit of a class of the built-in table.
#define NY_DB_BUILTIN_DEFINE_INIT_MEMBERS(ClassName, ParentClass, row, pseudoCons)                 \
  void ClassName::rxInit()                                                                         \
  {                                                                                                \
    rxInit(nullptr);                                                                               \
  }                                                                                                \
  void ClassName::rxInit(NyAppNameChangeFuncPtr)                                                   \
  {                                                                                                \
    g_pDesc = nyDbRegisterBuiltInRow(row, ParentClass::desc(), pseudoCons);                        \
  }                                                                                                \
  void ClassName::rxUninit()                                                                       \
  {                                                                                                \
    nyDbUnregisterBuiltInClass(nyDbBuiltInClassTable(), row);                                      \
    g_pDesc = nullptr;                                                                             \
  }

#define NY_DB_BUILTIN_CONS_DEFINE_MEMBERS(ClassName, ParentClass, row)                             \
  NY_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                                   \
  NyRxObjectPtr ClassName::pseudoConstructor()                                                     \
  {                                                                                                \
    return NyRxObjectPtr(NyRxObjectImpl<ClassName>::createObject());                               \
  }                                                                                                \
  NY_DB_BUILTIN_DEFINE_INIT_MEMBERS(ClassName, ParentClass, row, &ClassName::pseudoConstructor)

#define NY_DB_BUILTIN_NO_CONS_DEFINE_MEMBERS(ClassName, ParentClass, row)                          \
  NY_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                                   \
  NyRxObjectPtr ClassName::pseudoConstructor()                                                     \
  {                                                                                                \
    return nyDbAbstractBuiltInConstructor();                                                       \
  }                                                                                                \
  NY_DB_BUILTIN_DEFINE_INIT_MEMBERS(ClassName, ParentClass, row, &nyDbAbstractBuiltInConstructor)

#endif
