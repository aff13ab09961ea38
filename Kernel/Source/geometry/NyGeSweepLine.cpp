// NyGeSweepLine: event records, the event queue, the sweep status and the sweep pass.
#include "NyGeSweepLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------------------------
// Event records

NyGeSwLnEvent::SegmentMap NyGeSwLnEvent::allSegments() const
{
  if (m_map) return *m_map;
  SegmentMap all;
  if (m_first >= 0) all[m_first] = m_kind;
  if (m_kind == kCrossing && m_second >= 0) all.emplace(m_second, kCrossing);
  return all;
}

void NyGeSwLnEvent::makeMultiple()
{
  if (m_map) return;
  m_map.reset(new SegmentMap(allSegments()));
}

void NyGeSwLnEvent::addSegment(int segment, NyGeSwLnEventKind kind)
{
  if (!m_map)
  {
    if (m_first < 0)
    {
      m_kind = kind;
      m_first = segment;
      m_second = -1;
      return;
    }
    if (segment == m_first || (m_kind == kCrossing && segment == m_second)) return;
    makeMultiple();
  }
  m_map->emplace(segment, kind);
}

void NyGeSwLnEvent::addCrossing(int lower, int upper)
{
  if (!m_map)
  {
    if (m_first < 0)
    {
      m_kind = kCrossing;
      m_first = lower;
      m_second = upper;
      return;
    }
    if (m_kind == kCrossing &&
        ((m_first == lower && m_second == upper) || (m_first == upper && m_second == lower)))
      return;
    makeMultiple();
  }
  m_map->emplace(lower, kCrossing);
  m_map->emplace(upper, kCrossing);
}

void NyGeSwLnEvent::removeSegment(int segment)
{
  if (m_map)
    m_map->erase(segment);
  else if (m_first == segment && m_kind != kCrossing)
    m_first = -1;
}

// ---------------------------------------------------------------------------------------------
// Event queue

NyGeSwLnEventQueue::iterator NyGeSwLnEventQueue::find(const NyGePoint2d& p)
{
  const double t = m_tolerance;
  iterator it =
      m_events.lower_bound(NyGePoint2d(p.x - t, -std::numeric_limits<double>::infinity()));
  for (; it != m_events.end() && it->first.x <= p.x + t; ++it)
    if (std::fabs(it->first.y - p.y) <= t && std::fabs(it->first.x - p.x) <= t) return it;
  return m_events.end();
}

NyGeSwLnEventQueue::iterator NyGeSwLnEventQueue::insert(const NyGePoint2d& p, NyGeSwLnEvent&& event,
                                                        bool& created)
{
  iterator it = find(p);
  created = it == m_events.end();
  if (created) it = m_events.emplace(p, std::move(event)).first;
  return it;
}

void NyGeSwLnEventQueue::enter(const NyGePoint2d& p, int segment, NyGeSwLnEventKind kind)
{
  bool created = false;
  iterator it = insert(p, NyGeSwLnEvent(), created);
  it->second.addSegment(segment, kind);
}

void NyGeSwLnEventQueue::build(const NyArray<NyGeSwLnSegment>& segments)
{
  const int n = static_cast<int>(segments.length());
  for (int i = 0; i < n; ++i)
  {
    const NyGeSwLnSegment& s = segments[i];
    if (s.isVertical() || !std::isfinite(s.start.x) || !std::isfinite(s.start.y) ||
        !std::isfinite(s.end.x) || !std::isfinite(s.end.y) || !std::isfinite(s.slope))
      continue;
    enter(s.start, i, kSegmentStart);
    enter(s.end, i, kSegmentEnd);
  }
}

void NyGeSwLnEventQueue::removeCoincidentSegments(const NyArray<NyGeSwLnSegment>& segments,
                                                  double tol)
{
  for (iterator it = m_events.begin(); it != m_events.end(); ++it)
  {
    const NyGeSwLnEvent::SegmentMap* map = it->second.segments();
    if (!map || map->size() <= 10) continue;
    // The segments that start here, sorted by their end point (then index, so the lowest
    // indices come first within a bundle).
    std::vector<std::pair<NyGePoint2d, int>> ends;
    for (const auto& entry : *map)
      if (entry.second == kSegmentStart) ends.emplace_back(segments[entry.first].end, entry.first);
    std::sort(ends.begin(), ends.end(),
              [](const std::pair<NyGePoint2d, int>& a, const std::pair<NyGePoint2d, int>& b)
              {
                if (a.first.x != b.first.x) return a.first.x < b.first.x;
                if (a.first.y != b.first.y) return a.first.y < b.first.y;
                return a.second < b.second;
              });
    std::vector<int> removed;
    for (size_t runStart = 0; runStart < ends.size();)
    {
      const NyGePoint2d key = ends[runStart].first;
      size_t runEnd = runStart + 1;
      while (runEnd < ends.size() && std::fabs(ends[runEnd].first.x - key.x) <= tol &&
             std::fabs(ends[runEnd].first.y - key.y) <= tol)
        ++runEnd;
      const size_t n = runEnd - runStart;
      if (n > 2)
      {
        // Keep one of an odd bundle and two of an even one: overlapping boundary edges that
        // cancel in pairs.
        std::vector<int> run;
        for (size_t k = runStart; k < runEnd; ++k)
          run.push_back(ends[k].second);
        std::sort(run.begin(), run.end());
        const size_t keep = n % 2 == 0 ? 2 : 1;
        for (size_t k = keep; k < run.size(); ++k)
          removed.push_back(run[k]);
      }
      runStart = runEnd;
    }
    for (int s : removed)
      it->second.removeSegment(s);
  }
}

void NyGeSwLnEventQueue::snapAbscissae(NyArray<NyGeSwLnSegment>& segments, double tol)
{
  if (m_events.size() <= 1) return;
  // Snap in sweep order, each event against the already snapped abscissa of the one before.
  std::vector<std::pair<NyGePoint2d, NyGeSwLnEvent>> events;
  events.reserve(m_events.size());
  for (iterator it = m_events.begin(); it != m_events.end(); ++it)
    events.emplace_back(it->first, std::move(it->second));
  m_events.clear();
  NyGeSwLnSegment* data = segments.data();
  for (size_t k = 1; k < events.size(); ++k)
  {
    const double prev = events[k - 1].first.x;
    const double d = prev - events[k].first.x;
    if (-tol <= d && d <= tol)
    {
      events[k].first.x = prev;
      for (const auto& entry : events[k].second.allSegments())
      {
        if (entry.second == kSegmentStart)
          data[entry.first].start.x = prev;
        else
          data[entry.first].end.x = prev;
      }
    }
  }
  // Re-enter under the exact order; events that now coincide within the tolerance merge.
  for (auto& e : events)
  {
    iterator it = find(e.first);
    if (it == m_events.end())
      m_events.emplace(e.first, std::move(e.second));
    else
      for (const auto& entry : e.second.allSegments())
        it->second.addSegment(entry.first, entry.second);
  }
}

// ---------------------------------------------------------------------------------------------
// Status

NyGeSwLnStatus::NyGeSwLnStatus(const NyGeSwLnSegment* segments, int count, const NyGeTol& tol)
    : m_segments(segments), m_count(count), m_tol(tol), m_position(static_cast<size_t>(count), -1)
{
}

int NyGeSwLnStatus::find(int segment) const
{
  if (segment < 0 || segment >= m_count) return -1;
  return m_position[segment];
}

bool NyGeSwLnStatus::isBelow(int a, int b, const NyGePoint2d& position, bool afterOrder) const
{
  const double ya = m_segments[a].ordinateAt(position.x), yb = m_segments[b].ordinateAt(position.x);
  if (ya != yb) return ya < yb;
  const double sa = m_segments[a].slope, sb = m_segments[b].slope;
  if (sa != sb) return (afterOrder || ya < position.y) ? sa < sb : sa > sb;
  return a < b;
}

void NyGeSwLnStatus::reindex(int from)
{
  for (int i = from; i < numEntries(); ++i)
    m_position[m_entries[i]] = i;
}

void NyGeSwLnStatus::erase(int position)
{
  m_position[m_entries[position]] = -1;
  m_entries.erase(m_entries.begin() + position);
  reindex(position);
}

void NyGeSwLnStatus::insertAt(int position, int segment)
{
  m_entries.insert(m_entries.begin() + position, segment);
  reindex(position);
}

bool NyGeSwLnStatus::repair(double x, std::vector<int>* moved)
{
  // Insertion sort: linear when the order only went stale in a few places.
  bool changed = false;
  for (int i = 1; i < numEntries(); ++i)
  {
    const int s = m_entries[i];
    int j = i;
    const double ys = m_segments[s].ordinateAt(x);
    while (j > 0 && ys < m_segments[m_entries[j - 1]].ordinateAt(x) - m_tol.equalPoint())
    {
      m_entries[j] = m_entries[j - 1];
      --j;
    }
    if (j != i)
    {
      m_entries[j] = s;
      changed = true;
      if (moved) moved->push_back(s);
    }
  }
  if (changed) reindex(0);
  return changed;
}

// ---------------------------------------------------------------------------------------------
// The sweep pass

namespace
{
struct Sweep
{
  Sweep(NyArray<NyGeSwLnSegment>& segs, const NyGeTol& t)
      : segments(segs.data()), count(static_cast<int>(segs.length())), tol(t),
        status(segs.isEmpty() ? nullptr : segs.data(), static_cast<int>(segs.length()), t)
  {
  }

  // Segments p and q lie on one line within the tolerances.
  bool collinear(int p, int q) const
  {
    const NyGeSwLnSegment& a = segments[p];
    const NyGeSwLnSegment& b = segments[q];
    const double eqV = tol.equalVector();
    return std::fabs(a.slope - b.slope) <= eqV &&
           std::fabs((a.start.y - a.slope * a.start.x) - (b.start.y - b.slope * b.start.x)) <= eqV;
  }

  // Records the crossing of a and b when it lies ahead of the sweep position.
  void testPair(int a, int b)
  {
    NyGePoint2d c;
    if (!segments[a].intersectWith(segments[b], c, tol)) return;
    const double eqP = tol.equalPoint();
    const bool ahead =
        c.x - position.x > eqP || (std::fabs(position.x - c.x) < eqP && c.y - position.y > eqP);
    if (!ahead) return;
    const double xb = c.x - eqP;
    NyGeSwLnCrossing crossing;
    if (segments[a].ordinateAt(xb) < segments[b].ordinateAt(xb) - eqP)
    {
      crossing.lower = a;
      crossing.upper = b;
    }
    else
    {
      crossing.lower = b;
      crossing.upper = a;
    }
    // A crossing within the tolerance of the current abscissa is keyed on it, so that the
    // queue's exact order never puts it behind the event being processed.
    crossing.point.set(std::fabs(position.x - c.x) < eqP ? position.x : c.x, c.y);
    crossings.push_back(crossing);
  }

  // The run of entries around a position that lie on the same line as the entry there.
  void bundle(int position, int& lo, int& hi) const
  {
    lo = hi = position;
    const int s = status.segmentAt(position);
    while (lo > 0 && collinear(status.segmentAt(lo - 1), s))
      --lo;
    while (hi + 1 < status.numEntries() && collinear(status.segmentAt(hi + 1), s))
      ++hi;
  }

  // Tests every pair between the bundles at two positions.
  void testBundles(int p, int q)
  {
    if (p < 0 || q < 0 || p >= status.numEntries() || q >= status.numEntries()) return;
    int plo, phi, qlo, qhi;
    bundle(p, plo, phi);
    bundle(q, qlo, qhi);
    for (int i = plo; i <= phi; ++i)
      for (int j = qlo; j <= qhi; ++j)
        if (i != j) testPair(status.segmentAt(i), status.segmentAt(j));
  }

  // Tests an entry against its current neighbours.
  void testAround(int segment)
  {
    const int at = status.find(segment);
    if (at < 0) return;
    testBundles(at, at - 1);
    testBundles(at, at + 1);
  }

  void testAllNeighbours()
  {
    for (int i = 0; i + 1 < status.numEntries(); ++i)
      testBundles(i, i + 1);
  }

  void process(const NyGePoint2d& p, const NyGeSwLnEvent& event)
  {
    const NyGeSwLnEvent::SegmentMap records = event.allSegments();
    const double eqP = tol.equalPoint();
    // Out: segments that end or cross here. In: segments that start or cross here. The entries
    // around every removed one become neighbours and are tested afterwards.
    std::vector<int> in, touched;
    for (const auto& r : records)
    {
      if (r.second != kSegmentStart)
      {
        const int at = status.find(r.first);
        if (at < 0) continue; // thinned away, or never entered
        status.erase(at);
        if (at > 0) touched.push_back(status.segmentAt(at - 1));
        if (at < status.numEntries()) touched.push_back(status.segmentAt(at));
        if (r.second == kCrossing) in.push_back(r.first);
      }
      else if (takesPart(r.first) && status.find(r.first) < 0)
        in.push_back(r.first);
    }
    if (!in.empty())
    {
      // Entries that pass through the event point without being recorded (a segment starts on
      // another's inside) join the block, so that the block takes its slope order with them.
      for (int i = 0; i < status.numEntries();)
      {
        const int e = status.segmentAt(i);
        if (std::fabs(status.ordinateAt(e, p.x) - p.y) <= eqP)
        {
          status.erase(i);
          in.push_back(e);
        }
        else
          ++i;
      }
    }
    // The new block in its order just after the event: smaller slope lower.
    std::sort(in.begin(), in.end(),
              [this](int a, int b)
              {
                if (segments[a].slope != segments[b].slope)
                  return segments[a].slope < segments[b].slope;
                return a < b;
              });
    if (in.empty())
    {
      for (int s : touched)
        testAround(s);
      return;
    }
    // Where the event point lies among the entries that stay (none of them passes through it).
    int gap = 0;
    while (gap < status.numEntries() && status.ordinateAt(status.segmentAt(gap), p.x) < p.y)
      ++gap;
    for (size_t k = 0; k < in.size(); ++k)
      status.insertAt(gap + static_cast<int>(k), in[k]);
    testBundles(gap - 1, gap);
    const int top = gap + static_cast<int>(in.size()) - 1;
    testBundles(top, top + 1);
    for (int s : touched)
      testAround(s);
  }

  // Entries that pass through the event point inside their extent and cross each other there
  // are recorded at the event, also when they only became neighbours at it.
  void recordCrossingsAt(const NyGePoint2d& p, NyGeSwLnEvent& event)
  {
    const double eqP = tol.equalPoint();
    std::vector<int> through;
    for (int i = 0; i < status.numEntries(); ++i)
    {
      const int e = status.segmentAt(i);
      const NyGeSwLnSegment& s = segments[e];
      if (std::fabs(s.ordinateAt(p.x) - p.y) <= eqP && s.start.x < p.x - eqP && s.end.x > p.x + eqP)
        through.push_back(e);
    }
    for (size_t i = 0; i < through.size(); ++i)
      for (size_t j = i + 1; j < through.size(); ++j)
      {
        NyGePoint2d c;
        if (segments[through[i]].intersectWith(segments[through[j]], c, tol))
          event.addCrossing(through[i], through[j]);
      }
  }

  // Segments whose abscissae coincide after snapping are as vertical: no part in the sweep.
  bool takesPart(int s) const
  {
    return !segments[s].isVertical() &&
           segments[s].end.x - segments[s].start.x > tol.equalPoint() / 10.0;
  }

  void enterCrossings(NyGeSwLnEventQueue& queue)
  {
    for (const NyGeSwLnCrossing& c : crossings)
    {
      bool created = false;
      NyGeSwLnEventQueue::iterator it = queue.insert(c.point, NyGeSwLnEvent(), created);
      it->second.addCrossing(c.lower, c.upper);
    }
    crossings.clear();
  }

  NyGeSwLnSegment* segments;
  int count;
  NyGeTol tol;
  NyGeSwLnStatus status;
  NyGePoint2d position;
  std::vector<NyGeSwLnCrossing> crossings;
};
} // namespace

void nyGeSweepLine(NyGeSwLnEventCatcher& catcher, NyArray<NyGeSwLnSegment>& segments,
                   const NyGeTol& tol)
{
  const double t = tol.equalPoint() / 10.0;
  NyGeSwLnEventQueue queue;
  queue.setTolerance(t);
  queue.build(segments);
  queue.removeCoincidentSegments(segments, t);
  queue.snapAbscissae(segments, t);

  Sweep sweep(segments, tol);
  while (!queue.isEmpty())
  {
    NyGeSwLnEventQueue::iterator first = queue.begin();
    const NyGePoint2d p = first->first;
    sweep.recordCrossingsAt(p, first->second);
    sweep.position.set(p.x, -std::numeric_limits<double>::infinity());
    catcher.onEvent(p, sweep.status, first->second, queue, p.x);
    sweep.position.y = p.y;
    // Entries whose order went stale since the last event are put back in order; their new
    // neighbours may cross them.
    if (sweep.status.repair(p.x)) sweep.testAllNeighbours();
    sweep.process(p, first->second);
    queue.erase(first);
    sweep.enterCrossings(queue);
  }
}
