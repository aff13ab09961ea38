// Tests of the header-variable setters: every variable round-trips and undoes, the checks refuse
// with their messages, reactors hear each change twice and unchanged values do nothing.
#include "HeaderVarsTestSupport.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "NyCmColor.h"
#include "NyCmTransparency.h"
#include "NyDbDimVarsUndo.h"
#include "NyRxEventImpl.h"
#include "NyRxRegistry.h"
#include "NyRxDictionary.h"
#include "NySysVarValidator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
std::string narrow(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}

// Records the order of the header notifications it hears.
class HeaderLog : public NyStaticRxObject<NyDbDatabaseReactor>
{
public:
  void headerVariableWillChange(const NyDbDatabase*, const NyString& name) override
  {
    events.push_back("will " + narrow(name));
  }
  void headerVariableChanged(const NyDbDatabase*, const NyString& name) override
  {
    events.push_back("changed " + narrow(name));
  }
  void willChangeANGBASE(const NyDbDatabase* db) override
  {
    events.push_back("willANGBASE");
    seenDuringWill = db->getANGBASE();
    if (throwInWill) throw NyError(eInvalidInput);
  }
  void changedANGBASE(const NyDbDatabase* db) override
  {
    events.push_back("changedANGBASE");
    seenDuringChanged = db->getANGBASE();
  }
  void willChange3DDWFPREC(const NyDbDatabase*) override { events.push_back("will3DDWFPREC"); }
  void changedLUNITS(const NyDbDatabase*) override { events.push_back("changedLUNITS"); }
  void willChangeDIMSCALE(const NyDbDatabase*) override { events.push_back("willDIMSCALE"); }
  void changedDIMSCALE(const NyDbDatabase*) override { events.push_back("changedDIMSCALE"); }

  std::vector<std::string> events;
  double seenDuringWill = 0, seenDuringChanged = 0;
  bool throwInWill = false;
};

// Values to try, in order, when a test needs some accepted value that differs from the stored one.
template <class T> std::vector<T> candidates();
template <> std::vector<bool> candidates()
{
  return {true, false};
}
template <> std::vector<NyInt8> candidates()
{
  return {1, 0, 2};
}
template <> std::vector<NyUInt8> candidates()
{
  return {1, 0, 2};
}
template <> std::vector<NyInt16> candidates()
{
  return {1, 2, 0, 5, 6, 25, 30};
}
template <> std::vector<NyUInt16> candidates()
{
  return {1, 2, 0, 25, 30};
}
template <> std::vector<NyInt32> candidates()
{
  return {1, 2, 0, 25, 30};
}
template <> std::vector<double> candidates()
{
  return {2.0, 3.0, 1.5};
}
template <> std::vector<NyGePoint3d> candidates()
{
  return {NyGePoint3d(1, 2, 3), NyGePoint3d(4, 5, 6)};
}
template <> std::vector<NyGePoint2d> candidates()
{
  return {NyGePoint2d(1, 2), NyGePoint2d(3, 4)};
}
template <> std::vector<NyCmColor> candidates()
{
  NyCmColor red;
  red.setColorIndex(1);
  NyCmColor green;
  green.setColorIndex(3);
  return {red, green};
}
template <> std::vector<NyCmTransparency> candidates()
{
  return {NyCmTransparency(NyUInt8(100)), NyCmTransparency(NyUInt8(50))};
}
template <> std::vector<NyString> candidates()
{
  return {NyString(L"Abc"), NyString(L"xyz")};
}

template <class T> std::string show(const T& value)
{
  if constexpr (std::is_arithmetic_v<T>)
    return std::to_string(value);
  else
    return "(value)";
}
} // namespace

class NyDbHeaderVarsTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    db->disableUndoRecording(false);
    registerHeaderContainerClasses();
    containers = attachHeaderContainers(db.get());
    record = containers.record;
    entry = containers.entry;
    stranger = addObject(db, 2);
  }
  void TearDown() override
  {
    db = nullptr;
    unregisterHeaderContainerClasses();
    DrawingTest::TearDown();
  }

  template <class T> std::vector<T> valuesFor(const T&) { return candidates<T>(); }
  std::vector<NyDbObjectId> valuesFor(const NyDbObjectId&)
  {
    return {record, entry, NyDbObjectId()};
  }

  // Sets the variable to an accepted value that differs from the stored one, reads it back,
  // then undoes and expects the old value.
  template <class T, class Get, class Set> void roundTrip(const char* name, Get get, Set set)
  {
    SCOPED_TRACE(name);
    const T old = (db.get()->*get)();
    bool changed = false;
    for (const T& value : valuesFor(old))
    {
      if (value == old) continue;
      db->startUndoRecord();
      try
      {
        (db.get()->*set)(value);
      }
      catch (const NyError_InvalidSysvarValue&)
      {
        continue;
      }
      EXPECT_TRUE((db.get()->*get)() == value) << name << " did not keep " << show(value);
      db->undo();
      EXPECT_TRUE((db.get()->*get)() == old) << name << " was not restored by undo";
      changed = true;
      break;
    }
    EXPECT_TRUE(changed) << name << " accepted none of the candidate values";
  }

  // Runs `set` and expects a refusal naming the variable with the given text.
  void expectRefused(const char* name, const std::function<void()>& set, const char* text)
  {
    try
    {
      set();
      ADD_FAILURE() << name << " accepted a value it should refuse";
    }
    catch (const NyError_InvalidSysvarValue& e)
    {
      EXPECT_EQ(eInvalidInput, e.code()) << name;
      EXPECT_EQ(std::string(name), narrow(e.name()));
      EXPECT_EQ(std::string(text), narrow(e.description())) << name;
    }
  }

  NyDbDatabasePtr db;
  HeaderContainers containers;
  NyDbObjectId record, entry, stranger;
};

TEST_F(NyDbHeaderVarsTest, EveryVariableSetsReadsBackAndUndoes)
{
#define NY_TEST_ROUND_TRIP(name, T, ...)                                                           \
  roundTrip<T>(#name, &NyDbDatabase::get##name, &NyDbDatabase::set##name);
  NY_DB_HEADER_SETTERS(NY_TEST_ROUND_TRIP)
#define NY_TEST_DIM_ROUND_TRIP(name, lower, T, ...) NY_TEST_ROUND_TRIP(name, T)
  NY_DB_DIM_SETTERS(NY_TEST_DIM_ROUND_TRIP)
#undef NY_TEST_DIM_ROUND_TRIP
#undef NY_TEST_ROUND_TRIP
}

TEST_F(NyDbHeaderVarsTest, ChecksRefuseWithTheirMessages)
{
  NyDbDatabase* d = db.get();
  struct Case
  {
    const char* name;
    std::function<void()> set;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"LUNITS", [=] { d->setLUNITS(0); }, "Requires an integer between 1 and 5."},
      {"LUNITS", [=] { d->setLUNITS(6); }, "Requires an integer between 1 and 5."},
      {"UNITMODE", [=] { d->setUNITMODE(2); }, "Requires 0 or 1 only."},
      {"SPLINETYPE", [=] { d->setSPLINETYPE(4); }, "Requires 5 or 6 only."},
      {"MAXACTVP", [=] { d->setMAXACTVP(1); }, "Requires an integer between 2 and 64."},
      {"MAXACTVP", [=] { d->setMAXACTVP(65); }, "Requires an integer between 2 and 64."},
      {"SURFU", [=] { d->setSURFU(201); }, "Requires an integer between 0 and 200."},
      {"SHADEDIF", [=] { d->setSHADEDIF(101); }, "Requires an integer between 0 and 100."},
      {"ATTMODE", [=] { d->setATTMODE(-1); }, "Requires an integer between 0 and 2."},
      {"PDMODE", [=] { d->setPDMODE(5); }, "Cannot set PDMODE to that value."},
      {"PDMODE", [=] { d->setPDMODE(37); }, "Cannot set PDMODE to that value."},
      {"PDMODE", [=] { d->setPDMODE(128); }, "Cannot set PDMODE to that value."},
      {"PDMODE", [=] { d->setPDMODE(-1); }, "Cannot set PDMODE to that value."},
      {"SPLINESEGS", [=] { d->setSPLINESEGS(0); }, "Cannot set SPLINESEGS to that value."},
      {"LTSCALE", [=] { d->setLTSCALE(0); }, "Cannot set LTSCALE to that value."},
      {"CELTSCALE", [=] { d->setCELTSCALE(-1); }, "Cannot set CELTSCALE to that value."},
      {"CHAMFERA", [=] { d->setCHAMFERA(-0.5); }, "Cannot set CHAMFERA to that value."},
      {"CECOLOR", [=] { d->setCECOLOR(NyCmColor(NyCmEntityColor::kNone)); },
       "Cannot set CECOLOR to that value."},
      {"CLAYER", [=] { d->setCLAYER(NyDbObjectId()); }, "Cannot set CLAYER to that value."},
      {"CLAYER", [=] { d->setCLAYER(stranger); }, "Cannot set CLAYER to that value."},
      {"UCSNAME", [=] { d->setUCSNAME(stranger); }, "Cannot set UCSNAME to that value."},
      {"PROXYGRAPHICS", [=] { d->setPROXYGRAPHICS(2); }, "Requires 0 or 1 only."},
      {"INSUNITS", [=] { d->setINSUNITS(25); }, "Requires an integer between 0 and 24."},
      {"TSTACKSIZE", [=] { d->setTSTACKSIZE(24); }, "Requires an integer between 25 and 125."},
      {"TSTACKSIZE", [=] { d->setTSTACKSIZE(126); }, "Requires an integer between 25 and 125."},
      {"ISOLINES", [=] { d->setISOLINES(65535); }, "Requires an integer between 0 and 2047."},
      {"LAYERNOTIFY", [=] { d->setLAYERNOTIFY(-64); }, "Requires an integer between -63 and 63."},
      {"FACETRES", [=] { d->setFACETRES(0.00999); }, "Requires a real between 0.01 and 10."},
      {"FACETRES", [=] { d->setFACETRES(10.0000001); }, "Requires a real between 0.01 and 10."},
      {"PSOLWIDTH", [=] { d->setPSOLWIDTH(0); },
       "Requires a real between 2.22507e-308 and 1.79769e+308."},
      {"LOFTANG1", [=] { d->setLOFTANG1(6.3); }, "Requires a real between 0 and 6.28319."},
      {"LATITUDE", [=] { d->setLATITUDE(90.0000001); }, "Requires a real between -90 and 90."},
      {"LATITUDE", [=] { d->setLATITUDE(-90.0000001); }, "Requires a real between -90 and 90."},
      {"PSVPSCALE", [=] { d->setPSVPSCALE(-0.5); }, "Cannot set PSVPSCALE to that value."},
      {"CELWEIGHT", [=] { d->setCELWEIGHT(24); }, "Cannot set CELWEIGHT to that value."},
      {"CELWEIGHT", [=] { d->setCELWEIGHT(212); }, "Cannot set CELWEIGHT to that value."},
      {"CELWEIGHT", [=] { d->setCELWEIGHT(-4); }, "Cannot set CELWEIGHT to that value."},
      {"CMLSTYLE", [=] { d->setCMLSTYLE(NyDbObjectId()); }, "Cannot set CMLSTYLE to that value."},
      {"CTABLESTYLE", [=] { d->setCTABLESTYLE(stranger); },
       "Cannot set CTABLESTYLE to that value."},
      {"LONGITUDE", [=] { d->setLONGITUDE(180.0000001); }, "Requires a real between -180 and 180."},
      {"STEPSPERSEC", [=] { d->setSTEPSPERSEC(30.0000001); }, "Requires a real between 1 and 30."},
      {"LIGHTGLYPHDISPLAY", [=] { d->setLIGHTGLYPHDISPLAY(2); }, "Requires 0 or 1 only."},
      {"DXEVAL", [=] { d->setDXEVAL(512); }, "Requires an integer between 0 and 511."},
      {"POINTCLOUDPOINTSIZE", [=] { d->setPOINTCLOUDPOINTSIZE(0); },
       "Requires an integer between 1 and 10."},
      {"LENSLENGTH", [=] { d->setLENSLENGTH(0); }, "Cannot set LENSLENGTH to that value."},
      {"CENTERLTSCALE", [=] { d->setCENTERLTSCALE(0); }, "Cannot set CENTERLTSCALE to that value."},
      {"GEOMARKPOSITIONSIZE", [=] { d->setGEOMARKPOSITIONSIZE(-0.5); },
       "Cannot set GEOMARKPOSITIONSIZE to that value."},
      {"MLEADERSCALE", [=] { d->setMLEADERSCALE(-1); }, "Cannot set MLEADERSCALE to that value."},
      {"CETRANSPARENCY", [=] { d->setCETRANSPARENCY(nyDbTransparencyWord(0x03000000)); },
       "Cannot set CETRANSPARENCY to that value."},
      {"CVIEWDETAILSTYLE", [=] { d->setCVIEWDETAILSTYLE(NyDbObjectId()); },
       "Cannot set CVIEWDETAILSTYLE to that value."},
      {"DRAGVS", [=] { d->setDRAGVS(stranger); }, "Cannot set DRAGVS to that value."},
      {"dimadec", [=] { d->setDIMADEC(9); }, "Requires an integer between 0 and 8."},
      {"dimaltd", [=] { d->setDIMALTD(65535); }, "Requires an integer between 0 and 8."},
      {"dimalttz", [=] { d->setDIMALTTZ(16); }, "Requires an integer between 0 and 15."},
      {"dimaltf", [=] { d->setDIMALTF(0); },
       "Requires a real between 2.22507e-308 and 1.79769e+308."},
      {"dimjogang", [=] { d->setDIMJOGANG(0.0872); },
       "Requires a real between 0.0872665 and 1.5708."},
      {"dimtfac", [=] { d->setDIMTFAC(0); }, "Cannot set dimtfac to that value."},
      {"dimscale", [=] { d->setDIMSCALE(-1); }, "Cannot set dimscale to that value."},
      {"dimlwd", [=] { d->setDIMLWD(-4); }, "Cannot set dimlwd to that value."},
      {"dimblk", [=] { d->setDIMBLK(stranger); }, "Cannot set dimblk to that value."},
      {"dimtmove", [=] { d->setDIMTMOVE(3); }, "Requires an integer between 0 and 2."},
  };
  for (const Case& c : cases)
    expectRefused(c.name, c.set, c.text);
}

TEST_F(NyDbHeaderVarsTest, BoundaryValuesAreAccepted)
{
  std::vector<std::function<void()>> accepted = {
      [&] { db->setMAXACTVP(2); },
      [&] { db->setMAXACTVP(64); },
      [&] { db->setSURFU(200); },
      [&] { db->setSHADEDIF(100); },
      [&] { db->setPDMODE(3); },
      [&] { db->setPDMODE(35); },
      [&] { db->setPDMODE(66); },
      [&] { db->setPDMODE(100); },
      [&] { db->setSPLINESEGS(-8); },
      [&] { db->setSURFTAB1(0); },
      [&] { db->setUSERI1(-1); },
      [&] { db->setTRACEWID(0); },
      [&] { db->setFILLETRAD(0); },
      [&] { db->setCHAMFERD(-1); },
      [&] { db->setTSTACKSIZE(25); },
      [&] { db->setTSTACKSIZE(125); },
      [&] { db->setISOLINES(2047); },
      [&] { db->setLAYERNOTIFY(-63); },
      [&] { db->setFACETRES(0.01); },
      [&] { db->setFACETRES(10); },
      [&] { db->setPSOLWIDTH(1e-300); },
      [&] { db->setLOFTANG1(6.283185307179586); },
      [&] { db->setLOFTMAG2(1e100); },
      [&] { db->setLATITUDE(90.00000000005); },
      [&] { db->setPSVPSCALE(0); },
      [&] { db->setCMLSCALE(-2); },
      [&] { db->setCELWEIGHT(211); },
      [&] { db->setCELWEIGHT(-3); },
      [&] { db->setCEPSNID(NyDbObjectId()); },
      [&] { db->setUCSBASE(NyDbObjectId()); },
      [&] { db->setUCSNAME(NyDbObjectId()); },
      [&] { db->setLONGITUDE(180.00000000005); },
      [&] { db->setVSADRAFTANGLELOW(-90); },
      [&] { db->setSTEPSIZE(1e-6); },
      [&] { db->setVSAZEBRASIZE(-32768); },
      [&] { db->setGEOMARKPOSITIONSIZE(0); },
      [&] { db->setMLEADERSCALE(0); },
      [&] { db->setHPTRANSPARENCY(nyDbTransparencyWord(0x03000000)); },
      [&] { db->setDRAGVS(NyDbObjectId()); },
      [&] { db->setCMATERIAL(entry); },
      [&] { db->setLTSCALE(std::numeric_limits<double>::quiet_NaN()); },
      [&] { db->setDIMTXSTY(NyDbObjectId()); },
      [&] { db->setDIMJOGANG(0.08726646259971647); },
      [&] { db->setDIMSCALE(0); },
      [&] { db->setDIMLWE(-3); },
      [&] { db->setDIMBLK(record); },
  };
  for (size_t i = 0; i < accepted.size(); ++i)
    EXPECT_NO_THROW(accepted[i]()) << "case " << i;
}

TEST_F(NyDbHeaderVarsTest, AChangeIsAnnouncedBeforeAndAfterInOrder)
{
  HeaderLog log;
  db->addReactor(&log);
  db->setANGBASE(1.0);
  db->setANGBASE(2.5);
  const std::vector<std::string> expected = {"will ANGBASE", "willANGBASE", "changed ANGBASE",
                                             "changedANGBASE"};
  ASSERT_EQ(8u, log.events.size());
  EXPECT_EQ(expected, std::vector<std::string>(log.events.begin() + 4, log.events.end()));
  EXPECT_EQ(1.0, log.seenDuringWill);
  EXPECT_EQ(2.5, log.seenDuringChanged);

  log.events.clear();
  db->set3DDWFPREC(3);
  db->setLUNITS(4);
  EXPECT_EQ((std::vector<std::string>{"will 3DDWFPREC", "will3DDWFPREC", "changed 3DDWFPREC",
                                      "will LUNITS", "changed LUNITS", "changedLUNITS"}),
            log.events);
  // Dimension variables are announced under their header names.
  log.events.clear();
  db->setDIMSCALE(2.0);
  EXPECT_EQ((std::vector<std::string>{"will DIMSCALE", "willDIMSCALE", "changed DIMSCALE",
                                      "changedDIMSCALE"}),
            log.events);
  db->removeReactor(&log);
}

TEST_F(NyDbHeaderVarsTest, UnchangedOrRefusedValuesDoNothing)
{
  HeaderLog log;
  db->addReactor(&log);
  db->setANGBASE(db->getANGBASE());
  db->setANGBASE(-0.0);
  const NyGePoint3d base = db->getINSBASE();
  db->setINSBASE(base + NyGeVector3d(1e-12, 1e-12, 1e-12));
  const NyGePoint2d limit = db->getLIMMIN();
  db->setLIMMIN(limit + NyGeVector2d(1e-12, 1e-12));
  db->setMENUNAME(db->getMENUNAME());
  EXPECT_THROW(db->setLUNITS(0), NyError_InvalidSysvarValue);
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(base.x, db->getINSBASE().x);

  db->setINSBASE(base + NyGeVector3d(1e-6, 1e-6, 1e-6));
  db->setMENUNAME(NyString(L"ACAD"));
  db->setMENUNAME(NyString(L"acad"));
  // Three changes, each heard by the generic pair (the log has no hooks for these variables).
  EXPECT_EQ(6u, log.events.size());
  // A NaN never equals what is stored, so each call is a change.
  log.events.clear();
  db->setANGBASE(std::nan(""));
  db->setANGBASE(std::nan(""));
  EXPECT_EQ(8u, log.events.size());
  db->removeReactor(&log);
}

TEST_F(NyDbHeaderVarsTest, AValueStoredWithoutTheSetterIsStillRefusedButUndoRestoresIt)
{
  db->dbImpl()->m_LUNITS = 0;
  EXPECT_THROW(db->setLUNITS(0), NyError_InvalidSysvarValue);
  db->startUndoRecord();
  db->setLUNITS(3);
  db->undo();
  EXPECT_EQ(0, db->getLUNITS());
}

TEST_F(NyDbHeaderVarsTest, NarrowUndoRecordsRestoreWideValues)
{
  struct Case
  {
    const char* name;
    std::function<void()> setOld, setNew;
    std::function<NyInt32()> get;
    NyInt32 old;
  };
  NyDbDatabase* d = db.get();
  const std::vector<Case> cases = {
      {"CELWEIGHT", [=] { d->setCELWEIGHT(211); }, [=] { d->setCELWEIGHT(25); },
       [=] { return d->getCELWEIGHT(); }, 211},
      {"MEASUREMENT", [=] { d->setMEASUREMENT(1); }, [=] { d->setMEASUREMENT(0); },
       [=] { return d->getMEASUREMENT(); }, 1},
      {"INSUNITS", [=] { d->setINSUNITS(24); }, [=] { d->setINSUNITS(1); },
       [=] { return d->getINSUNITS(); }, 24},
      {"LOFTPARAM", [=] { d->setLOFTPARAM(15); }, [=] { d->setLOFTPARAM(1); },
       [=] { return d->getLOFTPARAM(); }, 15},
      {"LOFTNORMALS", [=] { d->setLOFTNORMALS(6); }, [=] { d->setLOFTNORMALS(1); },
       [=] { return d->getLOFTNORMALS(); }, 6},
      {"TIMEZONE", [=] { d->setTIMEZONE(-12000); }, [=] { d->setTIMEZONE(0); },
       [=] { return d->getTIMEZONE(); }, -12000},
      {"CSHADOW", [=] { d->setCSHADOW(3); }, [=] { d->setCSHADOW(0); },
       [=] { return d->getCSHADOW(); }, 3},
      {"DIMLWD", [=] { d->setDIMLWD(211); }, [=] { d->setDIMLWD(25); },
       [=] { return d->getDIMLWD(); }, 211},
  };
  for (const Case& c : cases)
  {
    c.setOld();
    db->startUndoRecord();
    c.setNew();
    db->undo();
    EXPECT_EQ(c.old, c.get()) << c.name;
  }
}

TEST_F(NyDbHeaderVarsTest, UndoRestoresThroughTheSetterAndNotifies)
{
  HeaderLog log;
  db->setANGBASE(1.0);
  db->startUndoRecord();
  db->setANGBASE(2.0);
  db->addReactor(&log);
  db->undo();
  EXPECT_EQ(1.0, db->getANGBASE());
  EXPECT_EQ(4u, log.events.size());
  db->redo();
  EXPECT_EQ(2.0, db->getANGBASE());
  db->removeReactor(&log);
}

TEST_F(NyDbHeaderVarsTest, AThrowingWillChangeHookLeavesTheValue)
{
  HeaderLog log;
  log.throwInWill = true;
  db->addReactor(&log);
  EXPECT_THROW(db->setANGBASE(3.0), NyError);
  EXPECT_EQ(0.0, db->getANGBASE());
  EXPECT_EQ(2u, log.events.size());
  db->removeReactor(&log);
}

TEST_F(NyDbHeaderVarsTest, SuppressedNotificationsStillStore)
{
  HeaderLog log;
  db->addReactor(&log);
  db->setReactorNotificationsSuppressed(true);
  db->setANGBASE(1.0);
  db->setReactorNotificationsSuppressed(false);
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(1.0, db->getANGBASE());
  db->removeReactor(&log);
}

TEST_F(NyDbHeaderVarsTest, ColoursDifferingOnlyInTheirNameAreAChange)
{
  NyCmColor red;
  red.setColorIndex(1);
  db->setHPCOLOR(red);
  NyCmColor named = red;
  named.setNames(NyString(L"Signal"), NyString(L"Book"));
  HeaderLog log;
  db->addReactor(&log);
  db->setHPCOLOR(named);
  EXPECT_EQ((std::vector<std::string>{"will HPCOLOR", "changed HPCOLOR"}), log.events);
  EXPECT_TRUE(db->getHPCOLOR() == named);
  db->removeReactor(&log);
}

namespace
{
// code item, value item, ..., then the 0 terminator.
NyResBufPtr dimChain(std::initializer_list<std::pair<int, double>> pairs)
{
  NyResBufPtr head = NyResBuf::newRb();
  NyResBufPtr tail;
  for (const auto& pair : pairs)
  {
    NyResBufPtr code = NyResBuf::newRb(70);
    code->setInt16(static_cast<NyInt16>(pair.first));
    NyResBufPtr value = NyResBuf::newRb(pair.first);
    value->setDouble(pair.second);
    code->setNext(value.get());
    if (tail)
      tail->setNext(code.get());
    else
      head = code;
    tail = value;
  }
  NyResBufPtr end = NyResBuf::newRb(70);
  end->setInt16(0);
  if (tail)
    tail->setNext(end.get());
  else
    head = end;
  return head;
}
} // namespace

TEST_F(NyDbHeaderVarsTest, DimensionVariableBlockRecordsUndoAndRedo)
{
  // DIMSCALE is group 40, DIMASZ group 41.
  db->setDIMSCALE(1.0);
  db->setDIMASZ(0.18);
  db->startUndoRecord();
  writeDimVarsUndo(db.get(), dimChain({{40, 2.5}, {41, 3.0}}).get());
  db->undo();
  EXPECT_EQ(2.5, db->getDIMSCALE());
  EXPECT_EQ(3.0, db->getDIMASZ());
  db->redo();
  EXPECT_EQ(1.0, db->getDIMSCALE());
  EXPECT_EQ(0.18, db->getDIMASZ());

  NyResBufPtr item = nyDbDimVarItem(*db->dbImpl(), 40);
  ASSERT_TRUE(item);
  EXPECT_EQ(40, item->restype());
  EXPECT_EQ(1.0, item->getDouble());
  EXPECT_FALSE(nyDbDimVarItem(*db->dbImpl(), 999));
  EXPECT_THROW(nyDbSetDimVarFromItem(*db->dbImpl(), 40, nullptr, db.get()), NyError);
}

TEST_F(NyDbHeaderVarsTest, AnEmptyDimensionBlockChangesNothing)
{
  const double scale = db->getDIMSCALE();
  db->startUndoRecord();
  writeDimVarsUndo(db.get(), dimChain({}).get());
  EXPECT_NO_THROW(db->undo());
  EXPECT_EQ(scale, db->getDIMSCALE());
}

TEST_F(NyDbHeaderVarsTest, MembershipIsDecidedByTheContainerOfTheSettersDatabase)
{
  // A record of another database's table is no record of this one.
  NyDbDatabasePtr other = NyDbDatabase::createObject();
  const HeaderContainers foreign = attachHeaderContainers(other.get());
  EXPECT_THROW(db->setDIMSTYLE(foreign.record), NyError_InvalidSysvarValue);
  // A dictionary entry is no table record, and a table record no dictionary entry.
  EXPECT_THROW(db->setCLAYER(entry), NyError_InvalidSysvarValue);
  EXPECT_THROW(db->setCMLSTYLE(record), NyError_InvalidSysvarValue);
  // A container of the wrong class is an error of its own, not a refused value.
  db->dbImpl()->m_layerTableId = containers.dictionary;
  try
  {
    db->setCLAYER(record);
    ADD_FAILURE() << "a dictionary served as the layer table";
  }
  catch (const NyError_InvalidSysvarValue&)
  {
    ADD_FAILURE() << "a container of the wrong class was taken as a refusal";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
  other = nullptr;
}

namespace
{
class EditorLog : public NyStaticRxObject<NyEditorReactor>
{
public:
  explicit EditorLog(std::vector<std::string>* events) : m_events(events) {}
  void systemVariableWillChange(const NyDbDatabase*, const NyString& name) override
  {
    m_events->push_back("editor will " + narrow(name));
  }
  void systemVariableChanged(const NyDbDatabase*, const NyString& name) override
  {
    m_events->push_back("editor changed " + narrow(name));
  }

private:
  std::vector<std::string>* m_events;
};
} // namespace

TEST_F(NyDbHeaderVarsTest, TheEditorHearsAfterTheDatabaseReactorsEvenWhenTheyAreSilenced)
{
  NyRxEventPtr event = NyRxObjectImpl<NyRxEventImpl, NyRxEvent>::createObject();
  nyRxSysRegistry()->putAt(NyString(kNyRxEventKey), event.get());
  HeaderLog log;
  EditorLog editor(&log.events);
  event->addReactor(&editor);
  event->addReactor(&editor);
  db->addReactor(&log);
  db->setANGBASE(1.5);
  EXPECT_EQ(
      (std::vector<std::string>{"will ANGBASE", "willANGBASE", "editor will ANGBASE",
                                "changed ANGBASE", "changedANGBASE", "editor changed ANGBASE"}),
      log.events);
  log.events.clear();
  db->setReactorNotificationsSuppressed(true);
  db->setANGBASE(2.5);
  db->setReactorNotificationsSuppressed(false);
  EXPECT_EQ((std::vector<std::string>{"editor will ANGBASE", "editor changed ANGBASE"}),
            log.events);
  event->removeReactor(&editor);
  db->removeReactor(&log);
  nyRxSysRegistry()->remove(NyString(kNyRxEventKey));
}
