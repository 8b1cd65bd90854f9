// The least-cost search: a dynamic programme over the tree of segments, from
// the heads down.
//
// State. What a segment hands to the one it drains into is its downstream
// end: its diameter, its downstream invert and its final water level there.
// A segment's table holds, for each (diameter, downstream invert) on its
// grid, a "cell": the least cost of the segment and everything upstream of
// it for each water level it can arrive with. Within a cell a higher water
// level at a lower cost dominates (constraint 6 only ever asks for a water
// level at least some value), so a cell keeps the Pareto front: entries in
// ascending water level and ascending cost, and a query "water level at
// least w" is the first entry at or above w (a binary search). The invert
// is not pruned by dominance: a higher arriving invert may cost a drop pipe.
//
// Grid. At each end, the invert at minimum cover and every
// passo_otimizacao below it down to profundidade_maxima, plus the inverts
// the rules take there (the rule design's own ends, the arriving rule
// inverts at the upstream end, an existing downstream segment's invert at
// the downstream end). Grid inverts are whole micrometres, the cover line
// of a manhole less the diameter less whole steps, so that the slope between
// two grid inverts of a segment depends only on their distance in steps: the
// hydraulics are solved once per distance and diameter, not once per pair.
//
// Combining at a manhole. For each upstream invert u and final depth y of a
// segment, each arriving segment is asked for its least cost among cells of
// diameter at most this one's (constraint 1) with invert at least u
// (constraint 5, and a drop pipe's cost where it drops 0.50 m or more) and
// water level at least u + y − degrau_desprezivel (constraint 6). Cells
// whose invert is already that high meet constraint 6 with any entry: their
// cheapest entries answer by a prefix minimum (drops) and a sparse table
// (range minimum, no drop); only the few cells just above u ("near", within
// a pipe's depth of water) are searched entry by entry.
//
// Pruning, exact. Candidates are tabled in ascending diameter; an entry of
// a larger diameter is dropped when a smaller one at the same downstream
// invert has at least its water level at no more cost (everything
// downstream admits the smaller pipe), and a whole row (one downstream
// invert) is skipped when a bound of its cheapest entry is so dominated.
// Rows stop at the minimum slope (upstream inverts descend).
//
// Pruning, exact, across inverts: an entry is also dropped when a higher
// cell of no larger diameter has at least its water level at a cost lower
// by more than the height can cost downstream (a drop pipe, a dearer
// manhole band). Deep rows are mostly dominated so: tables keep a few dozen
// entries, and rows are skipped before they are priced.
//
// Memory. Tables are kept to the end, 24 bytes an entry. Each table has its
// share of SearchControl::memory (0: no bound); one that outgrows it (none
// of the generated networks of the bench does) keeps its water levels at
// the finest resolution that fits (0.5 mm and up, each kept level a design
// of its own): the search may then miss a design that needed a water level
// between two kept ones, never breaks a constraint, and the result is still
// never dearer than the rules.
//
// Threads. A segment's table depends only on the tables of the segments
// arriving at it, so independent subtrees are built in parallel, each
// segment by one thread: the result does not depend on the order.
//
// Reconstruction. From the outfalls up, each chosen entry's upstream invert
// is found again from its water level, and the arriving segments' chosen
// entries by the same queries.
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "network/least_cost.h"
#include "network/least_cost_core.h"
#include "network/millimetres.h"
#include "network/topology.h"

namespace esgotos::network {
namespace {

using least_cost::AcceptedFlow;
using least_cost::CostModel;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::uint32_t kNone = UINT32_MAX;
// Beyond this many inverts at one end the search is refused (DesignLeastCost).
constexpr std::uint32_t kMaxGridValues = 1u << 16;

struct Entry {
    double water;   // final water level at the downstream end, m
    double cost;    // of the segment and everything upstream of it
    double up;      // the upstream invert it starts at
};

struct Cell {
    double invert;    // downstream
    double diameter;  // mm
    std::uint32_t first, last;  // entries, water and cost ascending
};

// An invert at one end, and its place on the lattice of grid steps (kNone
// for an extra value).
struct EndValue {
    double invert;
    std::uint32_t step;
};

struct CostTable {
    bool existing = false;
    bool thinned = false;  // fewer water levels kept than the search found
    std::vector<double> candidates;                 // mm
    std::vector<Cell> cells;                        // inverts descending, diameters ascending
    std::vector<Entry> entries;
};

// One arriving segment's table seen by a segment of diameter up to `limit`:
// its cells of diameter at most that, inverts descending, with the minima
// that answer the queries whose water level every entry meets.
class View {
public:
    View(const CostTable& table, double limit, double dropHeightPrice) : table_(&table), dropPrice_(dropHeightPrice) {
        for (std::uint32_t c = 0; c < table.cells.size(); ++c) {
            if (table.cells[c].diameter <= limit) cells_.push_back(c);
        }
        const std::size_t n = cells_.size();
        inverts_.resize(n);
        cheapest_.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            const Cell& cell = table.cells[cells_[k]];
            inverts_[k] = cell.invert;
            cheapest_[k] = table.entries[cell.first].cost;
        }
        // Prefix minima of cost + price·invert: the cells that drop.
        dropMin_.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            const double value = cheapest_[k] + dropPrice_ * inverts_[k];
            dropMin_[k] = k > 0 && cheapest_[dropMin_[k - 1]] + dropPrice_ * inverts_[dropMin_[k - 1]] <= value
                              ? dropMin_[k - 1]
                              : static_cast<std::uint32_t>(k);
        }
        // Sparse table of the range minima of the cheapest entries.
        levels_.push_back(std::vector<std::uint32_t>(n));
        for (std::size_t k = 0; k < n; ++k) levels_[0][k] = static_cast<std::uint32_t>(k);
        for (std::size_t width = 1; 2 * width <= n; width *= 2) {
            const std::vector<std::uint32_t>& below = levels_.back();
            std::vector<std::uint32_t> level(n - 2 * width + 1);
            for (std::size_t k = 0; k < level.size(); ++k) level[k] = Better(below[k], below[k + width]);
            levels_.push_back(std::move(level));
        }
    }

    bool empty() const { return cells_.empty(); }

    struct Answer {
        double cost = kInfinity;
        std::uint32_t cell = kNone;   // in the table
        std::uint32_t entry = kNone;  // in the table
    };

    // What a query from the upstream invert u shares whatever the water
    // level: the cells at or above u, those that drop into it, the
    // cheapest of these with its drop.
    struct From {
        double u;
        std::size_t reach, drops;
        Answer dropping;
    };
    From Prepare(double u, const CostModel& model) const {
        From from{u, Count([&](double inv) { return inv >= u; }), 0, {}};
        // A drop pipe from 0.50 m to the millimetre: surely above 0.5005.
        from.drops = Count([&](double inv) {
            const double drop = inv - u;
            return drop >= 0.5005 || (drop >= 0.4995 && Millimetres(drop) >= least_cost::kDropPipeMillimetres);
        });
        if (from.drops > 0) from.dropping = DropAnswer(from.drops, u, model);
        return from;
    }

    // The least cost among entries with invert ≥ u and water ≥ minWater,
    // with the cost of the drop from the invert to u.
    Answer Query(const From& from, double minWater, const CostModel& model) const {
        const double u = from.u;
        const double high = std::max(u, minWater);
        const std::size_t far = high == u ? from.reach : std::min(from.reach, Count([&](double inv) { return inv >= high; }));
        Answer best;
        const auto offer = [&](const Answer& a) {
            if (a.cost < best.cost) best = a;
        };
        const std::size_t dropping = std::min(from.drops, far);
        if (dropping == from.drops) {
            if (dropping > 0) offer(from.dropping);
        } else if (dropping > 0) {
            offer(DropAnswer(dropping, u, model));
        }
        if (dropping < far) {
            const std::uint32_t k = RangeMin(dropping, far);
            offer({cheapest_[k], cells_[k], table_->cells[cells_[k]].first});
        }
        for (std::size_t k = far; k < from.reach; ++k) {
            const Cell& cell = table_->cells[cells_[k]];
            const Entry* first = table_->entries.data() + cell.first;
            const Entry* last = table_->entries.data() + cell.last;
            if (last[-1].water < minWater) continue;
            const Entry* at = std::lower_bound(first, last, minWater,
                                               [](const Entry& e, double w) { return e.water < w; });
            const double drop = k < from.drops ? model.Drop(cell.invert - u) : 0;
            offer({at->cost + drop, cells_[k], static_cast<std::uint32_t>(at - table_->entries.data())});
        }
        return best;
    }
    Answer Query(double u, double minWater, const CostModel& model) const {
        return Query(Prepare(u, model), minWater, model);
    }

    // The cheapest entry of the cells with invert at least `invert`, no drop
    // counted (at an outfall).
    Answer CheapestAtOrAbove(double invert) const {
        const std::size_t n = Count([&](double inv) { return inv >= invert; });
        if (n == 0) return {};
        const std::uint32_t k = RangeMin(0, n);
        return {cheapest_[k], cells_[k], table_->cells[cells_[k]].first};
    }

    std::size_t size() const { return cells_.size(); }
    double InvertAt(std::size_t k) const { return inverts_[k]; }
    Answer CheapestAt(std::size_t k) const { return {cheapest_[k], cells_[k], table_->cells[cells_[k]].first}; }

private:
    // How many leading cells (inverts descending) meet `keep`, a property
    // true for high inverts and false below.
    template <class Keep>
    std::size_t Count(Keep keep) const {
        return static_cast<std::size_t>(std::partition_point(inverts_.begin(), inverts_.end(), keep) -
                                        inverts_.begin());
    }
    // The cheapest of the first `count` cells with its drop to u.
    Answer DropAnswer(std::size_t count, double u, const CostModel& model) const {
        const std::uint32_t k = dropMin_[count - 1];
        return {cheapest_[k] + model.Drop(inverts_[k] - u), cells_[k], table_->cells[cells_[k]].first};
    }
    std::uint32_t Better(std::uint32_t a, std::uint32_t b) const { return cheapest_[b] < cheapest_[a] ? b : a; }
    std::uint32_t RangeMin(std::size_t from, std::size_t to) const {
        std::size_t level = 0;
        while ((std::size_t{2} << level) <= to - from) ++level;
        return Better(levels_[level][from], levels_[level][to - (std::size_t{1} << level)]);
    }

    const CostTable* table_;
    double dropPrice_;
    std::vector<std::uint32_t> cells_;
    std::vector<double> inverts_;
    std::vector<double> cheapest_;
    std::vector<std::uint32_t> dropMin_;
    std::vector<std::vector<std::uint32_t>> levels_;
};

// What one segment's search needs to know of the network.
struct Network {
    const Parameters* p;
    const std::vector<SegmentInput>* segments;
    const NetworkDesign* rules;
    const UnitCosts* costs;
    CostModel model;
    Links links;
    Topology topology;
    std::int64_t gridStep;  // µm
    std::vector<double> existingDownstream;  // upstream invert of the existing segment leaving each segment's end
};

std::int64_t Micrometres(double metres) { return std::llround(metres * 1e6); }

// The diameters a new segment may take: a fixed one alone, else the priced
// list from diametro_minimo up, or the floor itself when the list does not
// reach it, and any arriving diameter above the list.
std::vector<double> CandidatesOf(const Network& net, std::size_t i, const std::vector<const CostTable*>& arriving) {
    const SegmentInput& s = (*net.segments)[i];
    const UnitCosts& costs = *net.costs;
    if (s.diametro) return costs.PipePrice(*s.diametro) ? std::vector<double>{*s.diametro} : std::vector<double>{};
    std::vector<double> list;
    for (const double d : net.p->diametros) {
        if (d >= net.p->diametroMinimo && costs.PipePrice(d)) list.push_back(d);
    }
    const double largest = net.p->diametros.empty() ? 0 : net.p->diametros.back();
    if (net.p->diametroMinimo > largest && costs.PipePrice(net.p->diametroMinimo)) list.push_back(net.p->diametroMinimo);
    for (const CostTable* t : arriving) {
        for (const Cell& c : t->cells) {
            if (c.diameter > largest && c.diameter > net.p->diametroMinimo && costs.PipePrice(c.diameter)) {
                list.push_back(c.diameter);
            }
        }
    }
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

// The inverts at one end of a candidate: the lattice from minimum cover
// down, then the extra values that meet cover and depth; descending.
std::vector<EndValue> EndValues(double ground, double cover, double diameterMm, std::int64_t step,
                                const Parameters& p, const std::vector<double>& extras) {
    const double d = diameterMm / 1000.0;
    const std::int64_t coverMm = Millimetres(cover);
    const std::int64_t depthMm = Millimetres(p.profundidadeMaxima);
    const auto allowed = [&](double invert) {
        return Millimetres(ground - invert - d) >= coverMm && Millimetres(ground - invert) <= depthMm;
    };
    std::vector<EndValue> values;
    // Whole micrometres below the cover line, the same for every diameter
    // and segment at a manhole: grids of diameters a whole number of steps
    // apart share their inverts, as do a pipe's and the next one's.
    const std::int64_t top = Micrometres(ground - cover) - std::llround(diameterMm * 1000.0);
    for (std::uint32_t k = 0; k < kMaxGridValues; ++k) {
        const double invert = static_cast<double>(top - static_cast<std::int64_t>(k) * step) / 1e6;
        if (Millimetres(ground - invert) > depthMm) break;
        if (allowed(invert)) values.push_back({invert, k});
    }
    for (const double x : extras) {
        if (allowed(x)) values.push_back({x, kNone});
    }
    std::sort(values.begin(), values.end(),
              [](const EndValue& a, const EndValue& b) { return a.invert > b.invert; });
    // A value twice is one: the rules' own kept (no lattice step). Values a
    // rounding apart stay two, as the ends of the next segments may hold
    // either.
    std::vector<EndValue> distinct;
    for (const EndValue& v : values) {
        if (!distinct.empty() && distinct.back().invert == v.invert) {
            if (v.step == kNone) distinct.back() = v;
            continue;
        }
        distinct.push_back(v);
    }
    return distinct;
}

// The flows and limits of a new segment, from the rule design.
struct SegmentFlows {
    double finalFlow, initialFlow;  // L/s, hydraulic
    double minimumSlope;
};
SegmentFlows FlowsOf(const Network& net, std::size_t i) {
    const SegmentResult& r = net.rules->results[i];
    return {std::max(r.vazaoFinalJusante, net.p->vazaoMinima), std::max(r.vazaoInicialJusante, net.p->vazaoMinima),
            r.declividadeMinima};
}

// The front of a cell's entries: water ascending, each cheaper than every
// entry of a higher water level.
void AppendFront(std::vector<Entry>& entries, std::vector<Entry>& pending) {
    std::sort(pending.begin(), pending.end(), [](const Entry& a, const Entry& b) {
        return a.water != b.water ? a.water < b.water : a.cost < b.cost;
    });
    const std::size_t start = entries.size();
    double cheapest = kInfinity;
    for (std::size_t k = pending.size(); k-- > 0;) {
        if (pending[k].cost < cheapest) {
            cheapest = pending[k].cost;
            entries.push_back(pending[k]);
        }
    }
    std::reverse(entries.begin() + static_cast<std::ptrdiff_t>(start), entries.end());
    pending.clear();
}

// The cost upstream of a new segment starting at u with its water at
// u + depth: its upstream manhole and, for each arriving segment, its least
// cost under constraints 1, 5 and 6. Infinite when one cannot meet them.
double UpstreamCost(const Network& net, double groundUp, double u, double depth, const std::vector<View>& views,
                    std::vector<View::Answer>* answers) {
    double cost = net.model.Manhole(groundUp - u);
    const double minWater = u + depth - net.p->degrauDesprezivel;
    for (const View& view : views) {
        const View::Answer a = view.Query(u, minWater, net.model);
        if (answers) answers->push_back(a);
        cost += a.cost;
        if (!(cost < kInfinity)) return kInfinity;
    }
    return cost;
}

// UpstreamCost from one upstream invert for many depths: the manhole and
// each view's preparation worked out once.
class UpstreamFrom {
public:
    UpstreamFrom(const Network& net, double groundUp, double u, const std::vector<View>& views)
        : net_(&net), views_(&views), u_(u), manhole_(net.model.Manhole(groundUp - u)) {
        from_.reserve(views.size());
        for (const View& view : views) from_.push_back(view.Prepare(u, net.model));
    }
    double Cost(double depth) const {
        double cost = manhole_;
        const double minWater = u_ + depth - net_->p->degrauDesprezivel;
        for (std::size_t k = 0; k < from_.size(); ++k) {
            cost += (*views_)[k].Query(from_[k], minWater, net_->model).cost;
            if (!(cost < kInfinity)) return kInfinity;
        }
        return cost;
    }

private:
    const Network* net_;
    const std::vector<View>* views_;
    double u_;
    double manhole_;
    std::vector<View::From> from_;
};

// The views a candidate of diameter `limit` (infinite: none) has of the
// arriving segments.
std::vector<View> ViewsOf(const Network& net, const std::vector<const CostTable*>& arriving, double limit) {
    std::vector<View> views;
    views.reserve(arriving.size());
    for (const CostTable* t : arriving) views.emplace_back(*t, limit, net.costs->dropHeight);
    return views;
}

// The hydraulics of one candidate at the slope between two inverts: the
// final depth when the pipe is accepted there, NaN when not.
struct SlopeCache {
    struct Slot {
        double slope = std::numeric_limits<double>::quiet_NaN();
        double depth = 0;
    };
    std::vector<Slot> slots;  // by lattice distance + offset
    std::int64_t offset = 0;
};

double DepthAt(const Network& net, double diameterMm, const SegmentFlows& flows, bool velocityBound, double length,
               const EndValue& up, const EndValue& down, SlopeCache& cache) {
    const double slope = (up.invert - down.invert) / length;
    const auto solve = [&] {
        if (!(slope >= flows.minimumSlope) || !(slope > 0)) return std::numeric_limits<double>::quiet_NaN();
        const std::optional<FlowState> state =
            AcceptedFlow(diameterMm, slope, flows.finalFlow, flows.initialFlow, velocityBound, *net.p);
        return state ? state->depth : std::numeric_limits<double>::quiet_NaN();
    };
    if (up.step == kNone || down.step == kNone) return solve();
    // Pairs a whole number of steps apart mostly share the very slope; one
    // a rounding away is solved on its own, so that every depth is the one
    // the same slope gives anywhere else.
    const std::int64_t at = static_cast<std::int64_t>(down.step) - static_cast<std::int64_t>(up.step) + cache.offset;
    SlopeCache::Slot& slot = cache.slots[static_cast<std::size_t>(at)];
    if (slot.slope == slope) return slot.depth;
    if (!std::isnan(slot.slope)) return solve();
    slot = {slope, solve()};
    return slot.depth;
}

// The largest final depth a candidate can have on any slope it may take:
// at the minimum slope, or at most lamina_maxima full.
double HighestDepth(const Network& net, double diameterMm, const SegmentFlows& flows) {
    const std::optional<FlowState> state =
        PartlyFullFlow(Pipe{diameterMm / 1000.0, net.p->manning, flows.minimumSlope}, flows.finalFlow / 1000.0);
    const double limit = net.p->laminaMaxima * diameterMm / 1000.0;
    return state ? std::min(state->depth, limit) : limit;
}

struct Lay {
    std::vector<EndValue> up, down;
};

Lay LayOf(const Network& net, std::size_t i, double diameterMm) {
    const SegmentInput& s = (*net.segments)[i];
    const SegmentResult& rule = net.rules->results[i];
    const double cover = s.recobrimentoMinimo.value_or(net.p->recobrimentoMinimo);
    std::vector<double> upExtras{rule.cotaFundoMontante};
    for (const std::size_t a : rule.arriving) upExtras.push_back(net.rules->results[a].cotaFundoJusante);
    std::vector<double> downExtras{rule.cotaFundoJusante};
    if (!std::isnan(net.existingDownstream[i])) downExtras.push_back(net.existingDownstream[i]);
    return {EndValues(s.cotaMontante, cover, diameterMm, net.gridStep, *net.p, upExtras),
            EndValues(s.cotaJusante, cover, diameterMm, net.gridStep, *net.p, downExtras)};
}

// The fronts of the diameters already tabled, by downstream invert: an
// entry of a larger diameter is dominated by one of a smaller diameter at the
// same invert (every segment downstream admits the smaller) with at least its
// water level at no more cost.
class SmallerDiameters {
public:
    // Whether such an entry costs at most `cost`.
    struct Level {
        double water, cost;
    };
    // The front at an invert, or none.
    const std::vector<Level>* At(double invert) const {
        const auto at = fronts_.find(invert);
        return at == fronts_.end() ? nullptr : &at->second;
    }
    static bool Dominate(const std::vector<Level>* levels, double water, double cost) {
        if (!levels) return false;
        const std::vector<Level>& front = *levels;
        const auto first = std::lower_bound(front.begin(), front.end(), water,
                                            [](const Level& l, double w) { return l.water < w; });
        return first != front.end() && first->cost <= cost;
    }
    void Add(double invert, const Entry* first, const Entry* last) {
        std::vector<Level>& front = fronts_[invert];
        for (const Entry* e = first; e != last; ++e) front.push_back({e->water, e->cost});
        std::sort(front.begin(), front.end(),
                  [](const Level& a, const Level& b) { return a.water != b.water ? a.water < b.water : a.cost < b.cost; });
        std::vector<Level> kept;
        double cheapest = kInfinity;
        for (std::size_t k = front.size(); k-- > 0;) {
            if (front[k].cost < cheapest) {
                cheapest = front[k].cost;
                kept.push_back(front[k]);
            }
        }
        std::reverse(kept.begin(), kept.end());
        front = std::move(kept);
    }

private:
    std::unordered_map<double, std::vector<Level>> fronts_;
};

// The hydraulics cache of a candidate's lattice: distances run from
// −(deepest upstream step) to the deepest downstream step.
SlopeCache CacheFor(const Lay& lay) {
    SlopeCache cache;
    std::int64_t maxUp = 0, maxDown = 0;
    for (const EndValue& e : lay.up) {
        if (e.step != kNone) maxUp = std::max<std::int64_t>(maxUp, e.step);
    }
    for (const EndValue& e : lay.down) {
        if (e.step != kNone) maxDown = std::max<std::int64_t>(maxDown, e.step);
    }
    cache.offset = maxUp;
    cache.slots.assign(static_cast<std::size_t>(maxUp + maxDown + 1), {});
    return cache;
}

// What a cell's greater height can cost downstream at most, beside a lower
// cell: a drop pipe from it where the lower one needed none, and its
// manhole in a dearer band.
double HeightSlack(const UnitCosts& c) {
    const auto [cheapest, dearest] = std::minmax_element(c.manhole.begin(), c.manhole.end());
    return c.dropPipe + 0.5005 * c.dropHeight + (*dearest - *cheapest);
}

// The entries of the cells at or above an invert, of no larger diameter than
// the candidate being tabled, as one Pareto front of water level → cost +
// drop price × invert: an entry that one of them betters by more than the
// height slack can never be chosen.
class HigherCells {
public:
    HigherCells(const CostTable& table, const UnitCosts& costs)
        : table_(&table), dropPrice_(costs.dropHeight), slack_(HeightSlack(costs)) {
        for (std::uint32_t k = 0; k < table.cells.size(); ++k) waiting_.push_back(k);
        std::stable_sort(waiting_.begin(), waiting_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return table.cells[a].invert > table.cells[b].invert;
        });
    }
    // The cells of the smaller diameters at or above `invert` join.
    void Reach(double invert) {
        while (next_ < waiting_.size() && table_->cells[waiting_[next_]].invert >= invert) Add(waiting_[next_++]);
    }
    void Add(std::uint32_t cell) {
        const Cell& c = table_->cells[cell];
        for (std::uint32_t e = c.first; e < c.last; ++e) {
            const Entry& entry = table_->entries[e];
            const double key = entry.cost + dropPrice_ * c.invert;
            const auto at = front_.lower_bound(entry.water);
            if (at != front_.end() && at->second <= key) continue;
            auto inserted = front_.insert_or_assign(entry.water, key).first;
            while (inserted != front_.begin() && std::prev(inserted)->second >= key) front_.erase(std::prev(inserted));
        }
    }
    bool Dominate(double water, double cost, double invert) const {
        const auto at = front_.lower_bound(water);
        return at != front_.end() && at->second + slack_ < cost + dropPrice_ * invert;
    }

private:
    const CostTable* table_;
    double dropPrice_, slack_;
    std::vector<std::uint32_t> waiting_;
    std::size_t next_ = 0;
    std::map<double, double> front_;
};

// What every candidate of a segment shares: the arriving segments' tables
// seen without a diameter limit, the largest diameter among them, and the
// least upstream cost at each upstream invert whatever the water level and
// diameters (a bound that spares the queries of entries a smaller diameter
// dominates anyway), by invert.
struct Upstream {
    std::vector<View> unbounded;
    double largest = 0;
    std::unordered_map<double, double> least;

    Upstream(const Network& net, const std::vector<const CostTable*>& arriving)
        : unbounded(ViewsOf(net, arriving, kInfinity)) {
        for (const CostTable* t : arriving) {
            for (const Cell& cell : t->cells) largest = std::max(largest, cell.diameter);
        }
    }
    double Least(const Network& net, double groundUp, double u) {
        const auto [at, fresh] = least.try_emplace(u, 0);
        if (fresh) at->second = UpstreamCost(net, groundUp, u, -kInfinity, unbounded, nullptr);
        return at->second;
    }
};

// Bounds of a whole row (one downstream invert): its water at most the
// depth at the minimum slope (or the largest depth passing), its cost at
// least the pipe, the digging and backfill from the shallowest upstream
// invert, and the least upstream cost anywhere. Fills the least upstream
// cost from each upstream invert; gives the least of them.
double LeastUpstreamOfRows(const Network& net, const SegmentInput& s, const Lay& lay, Upstream& upstreamOf,
                           std::vector<double>& leastUpstream) {
    double leastAnyUpstream = kInfinity;
    for (std::uint32_t k = 0; k < lay.up.size(); ++k) {
        leastUpstream[k] = upstreamOf.Least(net, s.cotaMontante, lay.up[k].invert);
        leastAnyUpstream = std::min(leastAnyUpstream, leastUpstream[k]);
    }
    return leastAnyUpstream;
}

// What the rows of one candidate diameter share.
struct RowSearch {
    const Network& net;
    const SegmentInput& s;
    const SegmentFlows& flows;
    double length;
    double d;
    double price;
    bool velocityBound;
    const std::vector<View>& views;
    const std::vector<EndValue>& up;
    const std::vector<double>& leastUpstream;
    SlopeCache& cache;
    std::vector<std::optional<UpstreamFrom>>& upstreamFrom;
};

// The entries of the row at `down` that nothing dominates, into `pending`.
// (Inlined: the search's inner loop, run for every pair of inverts.)
template <class Dominated>
[[gnu::always_inline]] inline void RowEntries(const RowSearch& row, const EndValue& down, Dominated dominated,
                                              std::vector<Entry>& pending) {
    const SegmentInput& s = row.s;
    for (std::uint32_t k = 0; k < row.up.size(); ++k) {
        const EndValue& up = row.up[k];
        // Upstream values descend: the slope only falls from here.
        if (!(up.invert > down.invert) || !((up.invert - down.invert) / row.length >= row.flows.minimumSlope)) break;
        const double depth = DepthAt(row.net, row.d, row.flows, row.velocityBound, row.length, up, down, row.cache);
        if (std::isnan(depth)) continue;
        const double water = down.invert + depth;
        const double own = row.net.model.Trench(row.price, row.d, row.length, s.cotaMontante - up.invert,
                                                s.cotaJusante - down.invert);
        if (!(row.leastUpstream[k] < kInfinity) || dominated(water, own + row.leastUpstream[k])) continue;
        if (!row.upstreamFrom[k]) row.upstreamFrom[k].emplace(row.net, s.cotaMontante, up.invert, row.views);
        const double upstream = row.upstreamFrom[k]->Cost(depth);
        if (!(upstream < kInfinity) || dominated(water, own + upstream)) continue;
        pending.push_back({water, own + upstream, up.invert});
    }
}

// The cells of the diameter just tabled join the fronts that dominate the
// larger diameters.
void OfferToLargerDiameters(const CostTable& table, double d, SmallerDiameters& smaller) {
    for (std::size_t k = table.cells.size(); k-- > 0 && table.cells[k].diameter == d;) {
        const Cell& cell = table.cells[k];
        smaller.Add(cell.invert, table.entries.data() + cell.first, table.entries.data() + cell.last);
    }
}

// The cells of one candidate diameter into `table`.
void TableCandidate(const Network& net, std::size_t i, std::uint32_t c, const std::vector<const CostTable*>& arriving,
                    Upstream& upstreamOf, SmallerDiameters& smaller, CostTable& table) {
    const SegmentInput& s = (*net.segments)[i];
    const SegmentFlows flows = FlowsOf(net, i);
    const double length = s.comprimento;
    const double existingBelow = net.existingDownstream[i];
    const double d = table.candidates[c];
    const double price = *net.costs->PipePrice(d);
    // Views limited to this diameter only where an arriving one is larger.
    const bool unlimited = s.diametro || d >= upstreamOf.largest;
    const std::vector<View> limited = unlimited ? std::vector<View>{} : ViewsOf(net, arriving, d);
    const std::vector<View>& views = unlimited ? upstreamOf.unbounded : limited;
    Lay lay = LayOf(net, i, d);
    if (std::any_of(views.begin(), views.end(), [](const View& v) { return v.empty(); })) lay.up.clear();
    const bool velocityBound = least_cost::VelocityBinds(d, flows.finalFlow, flows.minimumSlope, *net.p);
    SlopeCache cache = CacheFor(lay);
    std::vector<double> leastUpstream(lay.up.size(), -1);
    const double highestDepth = HighestDepth(net, d, flows);
    const double leastAnyUpstream = LeastUpstreamOfRows(net, s, lay, upstreamOf, leastUpstream);
    std::vector<std::optional<UpstreamFrom>> upstreamFrom(lay.up.size());
    const RowSearch search{net,   s,     flows,  length, d, price, velocityBound, views, lay.up, leastUpstream,
                           cache, upstreamFrom};
    std::vector<Entry> pending;
    HigherCells higher(table, *net.costs);
    for (const EndValue& down : lay.down) {
        if (!std::isnan(existingBelow) && !(down.invert >= existingBelow)) continue;
        const auto* const row = smaller.At(down.invert);
        higher.Reach(down.invert);
        const auto dominated = [&](double water, double cost) {
            return smaller.Dominate(row, water, cost) || higher.Dominate(water, cost, down.invert);
        };
        if (!lay.up.empty()) {
            const double least = net.model.Dig(price, d, length, s.cotaMontante - lay.up[0].invert,
                                               s.cotaJusante - down.invert);
            if (dominated(down.invert + highestDepth, least + leastAnyUpstream)) continue;
        }
        RowEntries(search, down, dominated, pending);
        if (pending.empty()) continue;
        const auto first = static_cast<std::uint32_t>(table.entries.size());
        AppendFront(table.entries, pending);
        table.cells.push_back({down.invert, d, first, static_cast<std::uint32_t>(table.entries.size())});
        higher.Add(static_cast<std::uint32_t>(table.cells.size() - 1));
    }
    OfferToLargerDiameters(table, d, smaller);
}

// The resolutions of the water levels a bounded table keeps, m.
constexpr double kResolutions[] = {0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, kInfinity};

// The water levels a cell keeps at resolution r: its cheapest entry, then
// each entry at least r above the last one kept.
template <class Keep>
void EachKept(const CostTable& table, const Cell& cell, double r, Keep keep) {
    double last = -kInfinity;
    for (std::uint32_t e = cell.first; e < cell.last; ++e) {
        if (e == cell.first || table.entries[e].water >= last + r) {
            last = table.entries[e].water;
            keep(e);
        }
    }
}

// A table of more entries than `cap` keeps fewer water levels per cell:
// the finest resolution that fits. Every entry kept is a design of its own,
// so the search stays within the constraints; it may miss a design that
// needed a water level between two kept ones.
bool Thin(CostTable& table, std::size_t cap) {
    if (cap == 0 || table.entries.size() <= cap) return false;
    double r = kInfinity;
    for (const double candidate : kResolutions) {
        std::size_t count = 0;
        for (const Cell& cell : table.cells) EachKept(table, cell, candidate, [&](std::uint32_t) { ++count; });
        if (count <= cap) {
            r = candidate;
            break;
        }
    }
    std::vector<Entry> kept;
    for (Cell& cell : table.cells) {
        const auto first = static_cast<std::uint32_t>(kept.size());
        EachKept(table, cell, r, [&](std::uint32_t e) { kept.push_back(table.entries[e]); });
        cell.first = first;
        cell.last = static_cast<std::uint32_t>(kept.size());
    }
    table.entries = std::move(kept);
    return true;
}

// Drops the entries a higher cell of no larger diameter dominates: at least
// their water level, at a cost lower by more than what its height can cost
// downstream (a drop pipe from it where the lower one needed none, its
// manhole in a dearer band), whatever the segment downstream.
void DropDominatedByHigher(const Network& net, CostTable& table) {
    const UnitCosts& c = *net.costs;
    const double slack = HeightSlack(c);
    // Per candidate: water → least cost + drop price × invert, a Pareto front.
    std::vector<std::map<double, double>> seen(table.candidates.size());
    std::vector<Entry> kept;
    std::vector<Cell> cells;
    for (const Cell& cell : table.cells) {
        const std::size_t candidate = static_cast<std::size_t>(
            std::lower_bound(table.candidates.begin(), table.candidates.end(), cell.diameter) - table.candidates.begin());
        const auto first = static_cast<std::uint32_t>(kept.size());
        for (std::uint32_t e = cell.first; e < cell.last; ++e) {
            const Entry& entry = table.entries[e];
            const double key = entry.cost + c.dropHeight * cell.invert;
            bool dominated = false;
            for (std::size_t k = 0; k <= candidate && !dominated; ++k) {
                const auto at = seen[k].lower_bound(entry.water);
                dominated = at != seen[k].end() && at->second + slack < key;
            }
            if (!dominated) kept.push_back(entry);
        }
        // The cell's entries join its candidate's front once it is done:
        // cells at the same invert do not dominate each other here.
        const auto last = static_cast<std::uint32_t>(kept.size());
        if (last > first) cells.push_back({cell.invert, cell.diameter, first, last});
        std::map<double, double>& front = seen[candidate];
        for (std::uint32_t e = first; e < last; ++e) {
            const double key = kept[e].cost + c.dropHeight * cell.invert;
            const auto at = front.lower_bound(kept[e].water);
            if (at != front.end() && at->second <= key) continue;
            auto inserted = front.insert_or_assign(kept[e].water, key).first;
            while (inserted != front.begin() && std::prev(inserted)->second >= key) front.erase(std::prev(inserted));
        }
    }
    table.cells = std::move(cells);
    table.entries = std::move(kept);
}

// The table of a new segment from the tables of the segments arriving at
// it, candidates in ascending order.
CostTable NewSegmentTable(const Network& net, std::size_t i, const std::vector<const CostTable*>& arriving,
                          std::size_t cap) {
    CostTable table;
    table.candidates = CandidatesOf(net, i, arriving);
    SmallerDiameters smaller;
    Upstream upstream(net, arriving);
    for (std::uint32_t c = 0; c < table.candidates.size(); ++c) {
        TableCandidate(net, i, c, arriving, upstream, smaller, table);
    }
    std::stable_sort(table.cells.begin(), table.cells.end(), [](const Cell& a, const Cell& b) {
        return a.invert != b.invert ? a.invert > b.invert : a.diameter < b.diameter;
    });
    DropDominatedByHigher(net, table);
    table.thinned = Thin(table, cap);
    table.entries.shrink_to_fit();
    return table;
}

// An existing segment: one cell, its own pipe, with the least cost of the
// new segments arriving at it (at or above its invert, their drops) and its
// upstream manhole when a new segment touches it.
CostTable ExistingSegmentTable(const Network& net, std::size_t i, const std::vector<const CostTable*>& arriving) {
    const SegmentInput& s = (*net.segments)[i];
    const SegmentResult& r = net.rules->results[i];
    CostTable table;
    table.existing = true;
    table.candidates = {r.diametro};
    double cost = 0;
    double lowest = r.cotaFundoMontante;
    bool touched = false;
    for (const CostTable* t : arriving) {
        if (t->cells.empty()) return table;
        if (t->existing) {
            lowest = std::min(lowest, t->cells[0].invert);
            cost += t->entries[0].cost;
            continue;
        }
        touched = true;
        const View view(*t, kInfinity, net.costs->dropHeight);
        cost += view.Query(r.cotaFundoMontante, -kInfinity, net.model).cost;
    }
    if (touched) cost += net.model.Manhole(s.cotaMontante - lowest);
    if (!(cost < kInfinity)) return table;
    const double depth = r.alturaFinal.value_or(r.diametro / 1000.0);
    table.entries.push_back({r.cotaFundoJusante + depth, cost, r.cotaFundoMontante});
    table.cells.push_back({r.cotaFundoJusante, r.diametro, 0, 1});
    return table;
}

// The arriving segments' chosen entries under a chosen entry of segment i.
// The arriving segments' chosen entries under the chosen entry of segment
// i, whose upstream invert is `up`.
void ChooseArriving(const Network& net, std::size_t i, double up, const std::vector<CostTable>& tables,
                    std::vector<View::Answer>& chosen) {
    const CostTable& table = tables[i];
    const std::uint32_t from = net.topology.arrivingStart[i], to = net.topology.arrivingStart[i + 1];
    std::vector<const CostTable*> arriving;
    for (std::uint32_t k = from; k < to; ++k) arriving.push_back(&tables[net.topology.arriving[k]]);
    std::vector<View::Answer> answers;
    if (table.existing) {
        for (std::uint32_t k = from; k < to; ++k) {
            const CostTable& t = tables[net.topology.arriving[k]];
            answers.push_back(t.existing ? View::Answer{t.entries[0].cost, 0, 0}
                                         : View(t, kInfinity, net.costs->dropHeight).Query(up, -kInfinity, net.model));
        }
    } else {
        const SegmentInput& s = (*net.segments)[i];
        const Cell& cell = table.cells[chosen[i].cell];
        const SegmentFlows flows = FlowsOf(net, i);
        const bool velocityBound = least_cost::VelocityBinds(cell.diameter, flows.finalFlow, flows.minimumSlope, *net.p);
        const std::optional<FlowState> state =
            AcceptedFlow(cell.diameter, (up - cell.invert) / s.comprimento, flows.finalFlow, flows.initialFlow,
                         velocityBound, *net.p);
        const std::vector<View> views = ViewsOf(net, arriving, s.diametro ? kInfinity : cell.diameter);
        UpstreamCost(net, s.cotaMontante, up, state ? state->depth : 0, views, &answers);
    }
    for (std::uint32_t k = from; k < to; ++k) chosen[net.topology.arriving[k]] = answers[k - from];
}

// The least cost at one outfall manhole (its arriving segments in `at`), the
// manhole priced at its lowest invert when a new segment touches it; the
// chosen entries into `chosen`.
double SolveOutfall(const Network& net, const std::vector<std::uint32_t>& at, const std::vector<CostTable>& tables,
                    std::vector<View::Answer>* chosen) {
    const double ground = (*net.segments)[at[0]].cotaJusante;
    std::vector<View> views;
    bool touched = false;
    for (const std::uint32_t a : at) {
        views.emplace_back(tables[a], kInfinity, net.costs->dropHeight);
        touched |= !tables[a].existing;
    }
    double best = kInfinity;
    std::size_t bestSegment = 0, bestCell = 0;
    for (std::size_t s = 0; s < at.size(); ++s) {
        for (std::size_t k = 0; k < views[s].size(); ++k) {
            const double invert = views[s].InvertAt(k);
            double cost = views[s].CheapestAt(k).cost + (touched ? net.model.Manhole(ground - invert) : 0);
            for (std::size_t o = 0; o < at.size() && cost < kInfinity; ++o) {
                if (o != s) cost += views[o].CheapestAtOrAbove(invert).cost;
            }
            if (cost < best) {
                best = cost;
                bestSegment = s;
                bestCell = k;
            }
        }
    }
    if (chosen && best < kInfinity) {
        const double invert = views[bestSegment].InvertAt(bestCell);
        for (std::size_t o = 0; o < at.size(); ++o) {
            (*chosen)[at[o]] = o == bestSegment ? views[o].CheapestAt(bestCell) : views[o].CheapestAtOrAbove(invert);
        }
    }
    return best;
}

// Builds every table, children before parents, on `threads` threads.
bool BuildTables(const Network& net, std::vector<CostTable>& tables, const SearchControl& control) {
    const std::size_t n = tables.size();
    const std::size_t cap =
        control.memory == 0 ? 0 : std::max<std::size_t>(2048, control.memory / sizeof(Entry) / std::max<std::size_t>(n, 1));
    std::vector<std::uint32_t> waiting(n);
    std::vector<std::uint32_t> ready;
    for (std::size_t i = 0; i < n; ++i) {
        waiting[i] = net.topology.arrivingStart[i + 1] - net.topology.arrivingStart[i];
        if (waiting[i] == 0) ready.push_back(static_cast<std::uint32_t>(i));
    }
    std::reverse(ready.begin(), ready.end());
    std::mutex mutex;
    std::condition_variable wake;
    std::size_t done = 0;
    bool stopped = false;
    const auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return !ready.empty() || done == n || stopped; });
            if (done == n || stopped) return;
            const std::uint32_t i = ready.back();
            ready.pop_back();
            lock.unlock();
            std::vector<const CostTable*> arriving;
            for (std::uint32_t k = net.topology.arrivingStart[i]; k < net.topology.arrivingStart[i + 1]; ++k) {
                arriving.push_back(&tables[net.topology.arriving[k]]);
            }
            const bool existing = (*net.rules).results[i].existente;
            CostTable table =
                existing ? ExistingSegmentTable(net, i, arriving) : NewSegmentTable(net, i, arriving, cap);
            const bool cancelled = control.cancel && control.cancel->load(std::memory_order_relaxed);
            lock.lock();
            tables[i] = std::move(table);
            ++done;
            if (cancelled) stopped = true;
            if (control.progress && !stopped) control.progress(done, n);
            const std::uint32_t next = net.links.next[i];
            if (next != kNoSegment && --waiting[next] == 0) ready.push_back(next);
            wake.notify_all();
        }
    };
    unsigned threads = control.threads ? control.threads : std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(n, 1)));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return !stopped;
}

}  // namespace

SearchResult SearchLeastCost(const Parameters& parameters, const std::vector<SegmentInput>& segments,
                             const NetworkDesign& rules, const UnitCosts& costs, const SearchControl& control) {
    SearchResult result;
    Network net{&parameters, &segments, &rules, &costs, CostModel(parameters, costs), LinkSegments(segments), {}, 0, {}};
    net.topology = BuildTopology(net.links);
    net.gridStep = std::max<std::int64_t>(1, Micrometres(std::min(parameters.passoOtimizacao, 1e3)));
    const std::size_t n = segments.size();
    net.existingDownstream.assign(n, std::numeric_limits<double>::quiet_NaN());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t next = net.links.next[i];
        if (next != kNoSegment && rules.results[next].existente && !rules.results[i].existente) {
            net.existingDownstream[i] = rules.results[next].cotaFundoMontante;
        }
    }

    std::vector<CostTable> tables(n);
    if (!BuildTables(net, tables, control)) {
        result.cancelled = true;
        return result;
    }
    // The outfalls: the segments that end at each.
    std::vector<std::vector<std::uint32_t>> outfalls(net.links.manholes);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (net.links.next[i] == kNoSegment) outfalls[net.links.downstream[i]].push_back(i);
    }
    std::vector<View::Answer> chosen(n);
    double total = 0;
    for (const std::vector<std::uint32_t>& at : outfalls) {
        if (at.empty()) continue;
        total += SolveOutfall(net, at, tables, &chosen);
        if (!(total < kInfinity)) return result;
    }
    const std::vector<std::uint32_t>& order = net.topology.order;
    std::vector<double> upstreamInvert(n);
    for (std::size_t k = order.size(); k-- > 0;) {
        const std::uint32_t i = order[k];
        // Found again as found before; never otherwise, but then no design.
        if (chosen[i].cell == kNone) return result;
        upstreamInvert[i] = tables[i].entries[chosen[i].entry].up;
        ChooseArriving(net, i, upstreamInvert[i], tables, chosen);
    }

    result.found = true;
    result.total = total;
    for (const CostTable& t : tables) {
        result.thinned += t.thinned;
        result.entries += t.entries.size();
        result.cells += t.cells.size();
    }
    result.laid.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const CostTable& t = tables[i];
        const Cell& cell = t.cells[chosen[i].cell];
        result.laid[i] = {cell.diameter, upstreamInvert[i],
                          cell.invert};
    }
    return result;
}

}  // namespace esgotos::network
