// NyGeSweepLine: the sweep-line engine over straight 2D segments: event records, the event
// queue, the sweep status and the pass that reports every event to a catcher.
//
// The sweep moves a vertical line from smaller to larger abscissa and stops where a segment
// starts, where one ends and where two cross. Event points within the queue tolerance of each
// other are one event. Every ordered container here is ordered by an exact (strict weak) order;
// the tolerances act only in the searches that merge nearby points and in the ordinate ties.
#ifndef NY_GE_SWEEP_LINE_H
#define NY_GE_SWEEP_LINE_H

#include "NyArray.h"
#include "NyGePoint2d.h"
#include "NyGeSwLnSegment.h"
#include "NyGeTol.h"
#include "NyRxObject.h"

#include <map>
#include <memory>
#include <vector>

// The part a segment plays at an event point.
enum NyGeSwLnEventKind
{
  kSegmentStart = 0,
  kSegmentEnd = 1,
  kCrossing = 2
};

// The record of one event point: a single segment with its kind (and its crossing partner), or
// a map of every segment of the event with its kind once more than one takes part.
class NyGeSwLnEvent
{
public:
  typedef std::map<int, NyGeSwLnEventKind> SegmentMap;

  NyGeSwLnEvent() = default;
  NyGeSwLnEvent(NyGeSwLnEventKind kind, int first, int second = -1)
      : m_kind(kind), m_first(first), m_second(second)
  {
  }
  NyGeSwLnEvent(NyGeSwLnEvent&&) = default;
  NyGeSwLnEvent& operator=(NyGeSwLnEvent&&) = default;

  bool isMultiple() const { return m_map != nullptr; }
  // Single record.
  NyGeSwLnEventKind kind() const { return m_kind; }
  int firstSegment() const { return m_first; }
  int secondSegment() const { return m_second; }
  // Multiple record (null while single).
  const SegmentMap* segments() const { return m_map.get(); }
  // Every segment of the event with its kind, in ascending segment index.
  SegmentMap allSegments() const;

  // Enters a segment: an index already present keeps its kind.
  void addSegment(int segment, NyGeSwLnEventKind kind);
  // Enters a crossing of two segments: a single crossing of the same pair stays as it is.
  void addCrossing(int lower, int upper);
  // Removes a segment from a multiple record.
  void removeSegment(int segment);

private:
  void makeMultiple();

  NyGeSwLnEventKind m_kind = kSegmentStart;
  int m_first = -1;
  int m_second = -1;
  std::unique_ptr<SegmentMap> m_map;
};

// The event points in sweep order (abscissa, then ordinate) with their records.
class NyGeSwLnEventQueue
{
public:
  struct PointLess
  {
    bool operator()(const NyGePoint2d& a, const NyGePoint2d& b) const
    {
      return a.x < b.x || (a.x == b.x && a.y < b.y);
    }
  };
  typedef std::map<NyGePoint2d, NyGeSwLnEvent, PointLess> EventMap;
  typedef EventMap::iterator iterator;

  double tolerance() const { return m_tolerance; }
  void setTolerance(double tol) { m_tolerance = tol; }
  bool isEmpty() const { return m_events.empty(); }
  size_t size() const { return m_events.size(); }
  iterator begin() { return m_events.begin(); }
  iterator end() { return m_events.end(); }

  // The event whose point lies within the tolerance of p on both coordinates, or end.
  iterator find(const NyGePoint2d& p);
  // The event at p: the one found within the tolerance, otherwise a new empty single event.
  // The flag tells whether a new event was made.
  iterator insert(const NyGePoint2d& p, NyGeSwLnEvent&& event, bool& created);
  void erase(iterator position) { m_events.erase(position); }

  // Enters every non-vertical segment's two end points (a segment whose ends fall on one event
  // point is recorded there once, as a start). Segments with non-finite coordinates take no
  // part, nor do segments whose abscissae coincide after snapping (they are as vertical).
  void build(const NyArray<NyGeSwLnSegment>& segments);
  // At a start point shared by more than ten segments, cuts every bundle of more than two
  // segments that also share their end point to one segment (odd size) or two (even size).
  void removeCoincidentSegments(const NyArray<NyGeSwLnSegment>& segments, double tol);
  // Moves every event abscissa within tol of the (snapped) one before it onto it, and the
  // recorded segment ends with it; events that then coincide are merged.
  void snapAbscissae(NyArray<NyGeSwLnSegment>& segments, double tol);

private:
  void enter(const NyGePoint2d& p, int segment, NyGeSwLnEventKind kind);

  double m_tolerance = 0.0;
  EventMap m_events;
};

// One crossing found while an event is processed.
struct NyGeSwLnCrossing
{
  int lower; // the segment that lies lower just before the crossing
  int upper;
  NyGePoint2d point;
};

// The segments that the sweep line currently cuts, from bottom to top.
class NyGeSwLnStatus
{
public:
  NyGeSwLnStatus(const NyGeSwLnSegment* segments, int count, const NyGeTol& tol);

  int numEntries() const { return static_cast<int>(m_entries.size()); }
  // The segment index of the entry at a position (0 is the bottom).
  int segmentAt(int position) const { return m_entries[position]; }
  const std::vector<int>& entries() const { return m_entries; }
  // The position of the entry holding the segment, or -1.
  int find(int segment) const;
  const NyGeSwLnSegment& segment(int index) const { return m_segments[index]; }
  double ordinateAt(int segment, double x) const { return m_segments[segment].ordinateAt(x); }

  // Exact strict order at the sweep position: a lies below b. Equal ordinates are ordered by
  // slope as just after the meeting point when it lies below the position (already passed) or
  // afterOrder is set, otherwise as just before it; then by index.
  bool isBelow(int a, int b, const NyGePoint2d& position, bool afterOrder) const;
  // Moves every entry that lies below its predecessor at x by more than equalPoint down to its
  // place; entries within the tolerance of each other keep their order. Appends the segments
  // that moved; true when any did.
  bool repair(double x, std::vector<int>* moved = nullptr);
  void erase(int position);
  void insertAt(int position, int segment);

private:
  void reindex(int from);

  const NyGeSwLnSegment* m_segments;
  int m_count;
  NyGeTol m_tol;
  std::vector<int> m_entries;
  std::vector<int> m_position; // per segment: its entry position, or -1
};

// The interface a caller hands to nyGeSweepLine: called once per event, before the event is
// processed, with the status in its order between the previous and this event abscissa. It
// reads the status and the queue and changes neither.
class NyGeSwLnEventCatcher : public NyRxObject
{
public:
  virtual void onEvent(const NyGePoint2d& eventPoint, NyGeSwLnStatus& status, NyGeSwLnEvent& event,
                       NyGeSwLnEventQueue& queue, double x) = 0;
};

// Runs the sweep over the segments. x0 and x1 of the segments are changed by the snapping of
// event abscissae. equalVector of tol is the slope and parallelism tolerance, equalPoint the
// distance tolerance.
void nyGeSweepLine(NyGeSwLnEventCatcher& catcher, NyArray<NyGeSwLnSegment>& segments,
                   const NyGeTol& tol);

#endif
