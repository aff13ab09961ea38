// NyDwgFileStream: a DWG bit stream tied to a file controller; NyDwgFileSplitStream, an object
// record whose handle references live in a separate run of bits.
//
// Both keep every value code of NyDwgStream and take the version, the database and the audit
// information from their controller (not counted). Object references are file handles: the plain
// file stream reads a handle reference inline (absolute codes only); the split stream reads and
// writes them in its handle stream, which is an embedded second stream (reading: the same record
// from the data bit size on; writing: a buffer of its own appended at close) or, for one-part
// filing such as the header variables, the stream itself. Relative references (codes 6, 8, 10,
// 12) are resolved against the current object's handle. References are reported to the
// controller (NyDwgFileController::addReference) with their kind: 0 soft pointer, 1 hard pointer,
// 2 soft owner, 3 hard owner. Handle reference codes other than 2 to 6, 8, 10 and 12 throw
// NyError(eDwgNeedsRecovery). Used on the stack (NyStaticRxObject) by one loader or writer
// thread; attaching again reuses the stream for the next record.
#ifndef NY_DWG_FILE_STREAM_H
#define NY_DWG_FILE_STREAM_H

#include "NyDwgStream.h"

class NyDwgFileStream : public NyDwgStream
{
public:
  NY_DECLARE_MEMBERS(NyDwgFileStream);

  NyDwgFileStream() = default;

  NyDb::FilerType filerType() const override { return NyDb::kFileFiler; }
  NyDbFilerController* controller() const override { return m_pController; }
  void setController(NyDbFilerController* controller) override { m_pController = controller; }

  NyDbObjectId rdSoftOwnershipId() override;
  NyDbObjectId rdHardOwnershipId() override;
  NyDbObjectId rdHardPointerId() override;
  NyDbObjectId rdSoftPointerId() override;
  // Hands the reference to the controller's reference list.
  void declareReference(const NyDbObjectId& id, int kind) override;
  bool isPersistent() const override { return true; }

  // One handle reference; its reference kind goes to *kind.
  virtual NyDbObjectId readHandleRef(int* kind);
  // Reading over a whole byte array (end = its bytes * 8).
  virtual void attachForRead(NyBinaryData* buffer, NyDbFilerController* controller);
  // Reading over the valid bits of a bit array.
  virtual void attachForReadBits(NyBitData* bits, NyDbFilerController* controller);
  virtual void attachForWrite(NyBinaryData* buffer, NyDbFilerController* controller);
  // Separates the handle data of a record being read; nothing for a one-run stream.
  virtual void splitHandles() {}
  // The object type number: a bit-coded short.
  virtual NyUInt16 readType() { return static_cast<NyUInt16>(rdInt16()); }
  virtual void writeType(NyUInt16 type) { wrInt16(static_cast<NyInt16>(type)); }
  // The database's id of a handle, not created when absent; null for handle 0 or without a
  // database.
  virtual NyDbObjectId idForHandle(NyUInt64 handle) const;

protected:
  // Passes the id with its kind to the controller when it is a DWG file controller.
  void report(const NyDbObjectId& id, int kind);

  NyDbFilerController* m_pController = nullptr;
};

// Bit positions of the data, text and handle runs; text is -1 when there is none.
struct NyDwgStreamPositions
{
  NyUInt64 data = 0;
  NyUInt64 text = ~NyUInt64(0);
  NyUInt64 handles = 0;
};

class NyDwgFileSplitStream : public NyDwgFileStream
{
public:
  NY_DECLARE_MEMBERS(NyDwgFileSplitStream);

  // The handle stream is the embedded second stream.
  NyDwgFileSplitStream();
  // The handle stream may point into the stream itself: a copy would share it.
  NyDwgFileSplitStream(const NyDwgFileSplitStream&) = delete;
  NyDwgFileSplitStream& operator=(const NyDwgFileSplitStream&) = delete;

  NyDbObjectId rdSoftOwnershipId() override;
  NyDbObjectId rdHardOwnershipId() override;
  NyDbObjectId rdHardPointerId() override;
  NyDbObjectId rdSoftPointerId() override;
  // Codes 2, 3, 4 and 5 with the id's handle in the handle stream; the ownership writers report
  // the id as a hard owner, and write a null or erased id as handle 0 without reporting it.
  void wrSoftOwnershipId(const NyDbObjectId& id) override;
  void wrHardOwnershipId(const NyDbObjectId& id) override;
  void wrSoftPointerId(const NyDbObjectId& id) override;
  void wrHardPointerId(const NyDbObjectId& id) override;
  // Writing with a separate handle stream: stores the data bit size in the slot reserved by
  // beginSizedData (when one was) and appends the handle bits to the data; then closes both.
  void close() override;

  NyDbObjectId readHandleRef(int* kind) override;
  void attachForRead(NyBinaryData* buffer, NyDbFilerController* controller) override;
  void attachForReadBits(NyBitData* bits, NyDbFilerController* controller) override;
  // One-run writing: the handle stream becomes this stream.
  void attachForWrite(NyBinaryData* buffer, NyDbFilerController* controller) override;
  // Reads the 32-bit data bit size at the position: it becomes the handle start and this
  // stream's end (when within the array), and the handle stream moves there.
  void splitHandles() override;

  // Writing in two runs: data into one array, handles into another.
  void attachForWriteSplit(NyBinaryData* data, NyBinaryData* handles,
                           NyDbFilerController* controller);
  // False: references go inline into this stream (no splitting).
  void setHandleStreamSeparate(bool separate);
  bool isHandleStreamSeparate() const { return m_pHandleStream != this; }
  NyDwgStream* handleStream() const { return m_pHandleStream; }
  // The text run of the R21 layout; none here.
  virtual NyDwgStream* stringStream() { return nullptr; }

  virtual NyDwgStreamPositions savePositions();
  virtual void restorePositions(const NyDwgStreamPositions& positions);
  // A soft pointer to `target` relative to `base` when that is shorter, else absolute (code 4).
  void writeRelativeRef(NyUInt64 target, NyUInt64 base);
  // Reserves the 32-bit data bit size at the position (written 0 now, filled by close).
  void beginSizedData();

  // The object being read or written: the base of relative references and the owner given to
  // owned objects read without one.
  const NyDbObjectId& currentObject() const { return m_currentObject; }
  void setCurrentObject(const NyDbObjectId& id) { m_currentObject = id; }
  // The bit where the handle data begins (reading: after splitHandles; writing: after close).
  NyUInt64 handleStart() const { return m_handleStart; }
  void setHandleStart(NyUInt64 bits) { m_handleStart = bits; }
  // After close of a two-run write: the data size in bits.
  NyUInt64 dataBits() const { return m_dataBits; }

protected:
  void writeRef(NyUInt8 code, const NyDbObjectId& id, bool ownership);

  NyDwgStream* m_pHandleStream;
  NyUInt64 m_sizeSlotPos = 0;
  bool m_sizeSlotReserved = false;
  NyUInt64 m_handleStart = 0;
  NyUInt64 m_dataBits = 0;
  NyDbObjectId m_currentObject;
  NyStaticRxObject<NyDwgFileStream> m_handles;
};

#endif
