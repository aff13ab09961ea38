// NyDbHostAppServices: the drawing database's host services: the base services (support files,
// progress, messages and warnings) that every database asks of its host.
#ifndef NY_DB_HOST_APP_SERVICES_H
#define NY_DB_HOST_APP_SERVICES_H

#include "NyDbBaseHostAppServices.h"
#include "NyError.h"

class NyDbPageController;
class NyDbLayoutManager;
class NyDbPlotSettingsValidator;
class NyDbDatabase;
class NyStreamBuf;

// The drawing passwords the host remembers, in the order they were added.
class NyPasswordCache
{
public:
  virtual ~NyPasswordCache() = default;
  virtual void add(const NyString& password) = 0;
  virtual NyUInt32 count() const = 0;
  virtual NyString get(NyUInt32 index) const = 0;
};

class NyDbHostAppServices : public NyDbBaseHostAppServices
{
public:
  // The password of a protected drawing; false (the default) when the host has none to give.
  virtual bool getPassword(const NyString& /*dwgName*/, bool /*isXref*/, NyString& /*password*/)
  {
    return false;
  }
  // The host's password cache, or null (the default).
  virtual NyPasswordCache* passwordCache() { return nullptr; }
  // The page controller a new database pages its objects with; none by default (no paging).
  // The database takes a reference on what it gets.
  virtual NyDbPageController* pageController() { return nullptr; }
  // SAVEROUNDTRIP: whether saves to older versions keep the data those versions cannot hold in
  // round-trip records; on by default.
  virtual bool getSAVEROUNDTRIP() const { return true; }
  // PLINEREVERSEWIDTHS: whether reversing a polyline also reverses its widths; off by default.
  virtual bool getPLINEREVERSEWIDTHS() const { return false; }

  // Reads the drawing held by the stream into a new database served by these services (the
  // external-reference loader reads the files it names through this): the I/O module's read of
  // the whole drawing. Errors of the read pass on.
  virtual NySmartPtr<NyDbDatabase> readFile(NyStreamBuf* stream);

  // Whether drawing readers check the CRCs of the file's sections (1 by default).
  virtual int checkCrcOnLoad() const { return 1; }

  // Settings of the host that drawing contexts read, with their defaults.
  virtual int getLWDEFAULT() const { return 25; }
  virtual int getTEXTFILL() const { return 1; }
  virtual int getIMAGEHLT() const { return 0; }
  // Fading in percent of locked layers, referenced drawings and references edited in place.
  virtual int getLAYLOCKFADECTL() const { return 50; }
  virtual int getXDWGFADECTL() const { return 50; }
  virtual int getXFADECTL() const { return 50; }
  // A colour index for selected objects (0: the built-in selection colour).
  virtual NyUInt32 getSELECTIONEFFECTCOLOR() const { return 0; }
  virtual int getSELECTIONEFFECT() const { return 1; }
  // Bit 0: lines are drawn smoothed.
  virtual int getLINESMOOTHING() const { return 0; }
  // How proxy entities show: 0 not at all, 1 their recorded graphics, 2 a labelled bounding box.
  virtual int getPROXYSHOW() const { return 1; }

  // The plot settings validator of this host: made on first request, its lists refreshed at
  // once; null when it cannot be made.
  virtual NyDbPlotSettingsValidator* plotSettingsValidator();
  // The layout manager of this host: made on first request, kept for the host's life.
  virtual NyDbLayoutManager* layoutManager();
  // The scale of lineweights on screen (0.1 to 10).
  virtual double getLWDISPSCALE() const { return 0.55; }

private:
  NyRxObjectPtr m_pPlotSettingsValidator;
  NyRxObjectPtr m_pLayoutManager;
};

// The database's host services, or null (no database or no services).
NyDbHostAppServices* nyDbAppServicesOf(const NyDbDatabase* database);

// A text of the host's message table with its arguments applied; empty without host services
// or when the host fails to format it (reports must not fail over a missing text).
template <class... Args> NyString nyDbHostMessage(NyDbDatabase* db, unsigned int code, Args... args)
{
  NyDbHostAppServices* services = nyDbAppServicesOf(db);
  if (!services) return NyString();
  try
  {
    return services->formatMessage(code, args...);
  }
  catch (const NyError&)
  {
    return NyString();
  }
}

#endif
