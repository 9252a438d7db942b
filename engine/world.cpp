#include "engine/world.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/structure_changes.h"

namespace engine {

namespace {
World* g_current = nullptr;
// Live worlds in creation order; the current one falls back to the newest live one.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> v;
    return v;
}

std::unordered_map<std::string, TemplateBuilder>& TemplateMap() {
    static std::unordered_map<std::string, TemplateBuilder> m;
    return m;
}

template <class F>
void Guard(F&& f) {
    LogExceptions(std::forward<F>(f), "component callback");
}

// Where a frame list's runnable entries stood when it was last read whole. While no activity
// changed, no component started and the lists stayed, a frame reads only those entries: most
// of a scene's components sit switched off or were never started.
struct RunnableEntries {
    std::vector<uint32_t> at;
    // The activity, list and start counts summed: each only grows, so the sum stays exactly
    // while all three do, and one compare tells.
    uint64_t counts = 0;
    bool valid = false;
    // The entries found to have no such callback since the last sweep, while the list stood
    // as at flaggedLists: the sweep then erases just those, without reading every component.
    std::vector<uint32_t> flaggedAt;
    uint64_t flaggedLists = 0;
    bool sweepAll = false;
};
struct FrameLists {
    RunnableEntries fixed, update, late;
    // Each frame list's attach orders, entry for entry.
    std::vector<uint64_t> fixedOrder, updateOrder, lateOrder;
    uint64_t listChanges = 0, starts = 0;
    // Attach order: a component joins the frame lists only when it starts, at its place in
    // that order, so a whole read skips the many that never start (built switched off).
    // Components leave them in that order too (erased, never moved).
    std::unordered_map<const Component*, uint64_t> attachOrder;
    uint64_t nextAttach = 0;
    // Started in the running start pass, joined at its end: attach order, component.
    std::vector<std::pair<uint64_t, Component*>> joining;
    // The start pass found nothing to start, with the activity count and list size as then:
    // while both stay, no entry can have become startable.
    bool startsQuiet = false;
    uint64_t quietActivity = 0;
    size_t quietSize = 0;
};
// The frame callbacks a component's type was seen to lack, one bit a pass: a component runs
// its type's own callback, and only the base one sets the pass's flag (no type calls it by
// name), so one call that set it speaks for every component of the type. A component starting
// with a bit known skips the join, the base call and the sweep. An open table by the type's
// address, in static storage: a type not found (or the table full) just joins as before.
enum NoCallback : uint8_t { kNoFixed = 1, kNoUpdate = 2, kNoLate = 4 };
class NoCallbacksByType {
public:
    static uint8_t Of(const Component& c) {
        const Entry* e = Find(&typeid(c));
        return e && e->type ? e->bits : 0;
    }
    [[gnu::noinline]] static void Note(const Component& c, uint8_t bit) {
        Entry* e = Find(&typeid(c));
        if (!e) return;
        if (!e->type) {
            if (used_ * 4 >= kSize * 3) return;
            e->type = &typeid(c);
            ++used_;
        }
        e->bits = uint8_t(e->bits | bit);
    }

private:
    // Zero in static storage: empty.
    struct Entry {
        const std::type_info* type;
        uint8_t bits;
    };
    static constexpr size_t kSize = 512;
    // Its type's entry or the empty one where it would go; null only when full.
    static Entry* Find(const std::type_info* type) {
        size_t i = (reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 55;
        for (size_t n = 0; n < kSize; ++n, i = (i + 1) % kSize)
            if (table_[i].type == type || !table_[i].type) return &table_[i];
        return nullptr;
    }
    inline static Entry table_[kSize];
    inline static size_t used_ = 0;
};
std::unordered_map<const World*, FrameLists>& FrameListsByWorld() {
    static std::unordered_map<const World*, FrameLists> m;
    return m;
}
FrameLists& FrameListsOf(const World* w) { return FrameListsByWorld()[w]; }

// Calls Call on every runnable entry of list in order; true when the list wants sweeping of
// the entries that turned out to have no such callback (Skip set). The pass and its flag are
// template arguments: about a hundred calls a frame go straight to the virtual call.
template <bool Component::*Skip, void (Component::*Call)(), uint8_t NoCallbackBit, class Runnable>
bool RunFrameList(std::vector<Component*>& list, RunnableEntries& kept, FrameLists& state, const Runnable& runnable) {
    constexpr bool Component::*skip = Skip;
    auto counts = [&] { return Object::activityChangeCount() + state.listChanges + state.starts; };
    auto held = [&] { return kept.counts == counts(); };
    bool flagged = false;
    auto call = [&](Component* c) __attribute__((always_inline)) {
        // Guard's handling, written out so the call needs no wrapper of its own.
        try {
            (c->*Call)();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("unknown exception in component callback");
        }
    };
    auto flag = [&](Component* c, size_t at, uint64_t lists) __attribute__((noinline)) {
        NoCallbacksByType::Note(*c, NoCallbackBit);
        if (!kept.flaggedAt.empty() && kept.flaggedLists != lists) kept.sweepAll = true;
        kept.flaggedAt.push_back(static_cast<uint32_t>(at));
        kept.flaggedLists = lists;
        flagged = true;
    };
    // What a call changed, told by the list count before it.
    auto after = [&](Component* c, size_t at, uint64_t lists) __attribute__((always_inline)) {
        // A scene load inside the call may have freed c: sweep then without reading it.
        if (state.listChanges != lists) kept.sweepAll = flagged = true;
        else if (c->*skip) flag(c, at, lists);
    };
    auto run = [&](Component* c, size_t at) __attribute__((always_inline)) {
        const uint64_t lists = state.listChanges;
        call(c);
        after(c, at, lists);
    };
    // While the counts hold the list count is the one the pass began with; true while they
    // still hold after the call.
    const uint64_t listsAtStart = state.listChanges;
    auto runHeld = [&](Component* c, size_t at) __attribute__((always_inline)) {
        call(c);
        if (held()) {
            if (c->*skip) flag(c, at, listsAtStart);
            return true;
        }
        after(c, at, listsAtStart);
        return false;
    };
    // Entries added by the calls wait for the next frame.
    const size_t n = list.size();
    auto readWhole = [&](size_t from) {
        for (size_t i = from; i < n && i < list.size(); ++i) {
            Component* c = list[i];
            if (!runnable(c, skip)) continue;
            run(c, i);
        }
    };
    if (kept.valid && held()) {
        // A call that changes anything hands the rest of the list to a whole read. Everything
        // that stops an entry (a switch, a destroy) moves a count held() reads, so a kept entry
        // is still runnable; only its pass's flag, set by the call itself, can have moved (the
        // fixed pass runs several times before its sweep).
        for (uint32_t i : kept.at) {
            Component* c = list[i];
            if (c->*skip) continue;
            if (!runHeld(c, i)) {
                kept.valid = false;
                readWhole(i + 1);
                break;
            }
        }
        return flagged;
    }
    kept.counts = counts();
    // While the counts hold, so does the list (every change to it moves one): the entries are
    // noted as they run, in place, and the first call that changes anything hands the rest to a
    // whole read.
    kept.at.resize(n);
    size_t i = 0, noted = 0;
    for (; i < n; ++i) {
        Component* c = list[i];
        if (!runnable(c, skip)) continue;
        kept.at[noted++] = static_cast<uint32_t>(i);
        if (!runHeld(c, i)) break;
    }
    kept.at.resize(noted);
    kept.valid = i == n;
    if (i < n) readWhole(i + 1);
    return flagged;
}

// Erases list's entries (and their orders) for which gone(c) holds; how many went.
template <class Gone>
size_t EraseEntries(std::vector<Component*>& list, std::vector<uint64_t>& orders, Gone&& gone, size_t from = 0) {
    size_t write = std::min(from, list.size());
    for (size_t read = write; read < list.size(); ++read) {
        if (gone(read)) continue;
        list[write] = list[read];
        orders[write++] = orders[read];
    }
    const size_t erased = list.size() - write;
    list.resize(write);
    orders.resize(write);
    return erased;
}

// Erases the entries that have no such callback. While the list stood since they were found,
// only those are read; otherwise every entry is.
void SweepFrameList(std::vector<Component*>& list, std::vector<uint64_t>& orders, RunnableEntries& kept,
                    FrameLists& state, bool Component::*skip) {
    std::vector<uint32_t>& at = kept.flaggedAt;
    size_t erased = 0;
    if (kept.sweepAll || at.empty() || kept.flaggedLists != state.listChanges) {
        erased = EraseEntries(list, orders, [&](size_t i) { return list[i]->*skip; });
    } else {
        // The fixed steps of a frame flag in turn: each run in list order.
        std::sort(at.begin(), at.end());
        size_t next = 0;
        erased = EraseEntries(list, orders, [&](size_t i) {
            while (next < at.size() && at[next] < i) ++next;
            return next < at.size() && at[next] == i && list[i]->*skip;
        }, at.front());
    }
    at.clear();
    kept.sweepAll = false;
    if (erased > 0) ++state.listChanges;
}

// Puts the components that started in this pass (their attach orders ascending) into a
// frame list at their attach places, but for those a call already showed have no such
// callback. One merge from the back: only the entries after the first place move.
void JoinFrameList(std::vector<Component*>& list, std::vector<uint64_t>& orders,
                   const std::vector<std::pair<uint64_t, Component*>>& joining, bool Component::*skip,
                   FrameLists& state) {
    size_t k = 0;
    for (const auto& j : joining) k += !(j.second->*skip);
    if (k == 0) return;
    size_t i = list.size(), w = list.size() + k;
    list.resize(w);
    orders.resize(w);
    for (size_t j = joining.size(); j-- > 0;) {
        const auto& [order, c] = joining[j];
        if (c->*skip) continue;
        // The entries after its place (orders stay ascending) move up as one block, found by
        // galloping back from the end.
        size_t place = i;
        if (place > 0 && orders[place - 1] > order) {
            size_t step = 1;
            while (place > step && orders[place - 1 - step] > order) {
                place -= step;
                step *= 2;
            }
            const size_t from = place > step ? place - 1 - step : 0;
            place = size_t(std::upper_bound(orders.begin() + from, orders.begin() + place - 1, order) - orders.begin());
        }
        if (place != i) {
            std::move_backward(list.begin() + place, list.begin() + i, list.begin() + w);
            std::move_backward(orders.begin() + place, orders.begin() + i, orders.begin() + w);
            w -= i - place;
            i = place;
        }
        --w;
        list[w] = c;
        orders[w] = order;
    }
    ++state.listChanges;
}

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (auto* ch : go->transform().children()) CollectSubtree(&ch->gameObject(), out);
}
}  // namespace

// Remembers which template built an object so it can be copied later.
struct TemplateTag : Component {
    std::string templateName;
};

void Templates::Register(const std::string& name, TemplateBuilder build) { TemplateMap()[name] = std::move(build); }
bool Templates::Has(const std::string& name) { return TemplateMap().count(name) > 0; }
const TemplateBuilder* Templates::Find(const std::string& name) {
    auto it = TemplateMap().find(name);
    return it == TemplateMap().end() ? nullptr : &it->second;
}

World::World() : queue_(std::make_shared<MainThreadQueue>()) {
    StructureChanges::Note();
    LiveWorlds().push_back(this);
    g_current = this;
}

World::~World() {
    // What the teardown callbacks write is one commit, at the end.
    PrefsStore::FrameScope teardown;
    // Tear down with callbacks so components can unsubscribe from static events.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->dead_ && !o->transform().parent()) roots.push_back(o.get());
    for (auto* r : roots) DestroyGameObjectNow(r);
    FlushDestroyed();
    routines_.Clear();
    while (!systems_.empty()) systems_.pop_back();
    systemSlots_.clear();
    auto& live = LiveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (g_current == this) g_current = live.empty() ? nullptr : live.back();
    StructureChanges::Note();
    FrameListsByWorld().erase(this);
}

size_t World::NextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("no current World");
    return *g_current;
}
World* World::CurrentOrNull() { return g_current; }

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
        raw->RefreshActiveInHierarchy();
    }
    // After the parent: that also moves the activity count.
    IndexName(raw);
    return raw;
}

GameObject* World::Instantiate(const std::string& templateName, Transform* parent) {
    const TemplateBuilder* b = Templates::Find(templateName);
    if (!b) {
        Log::Error("no template named " + templateName);
        return nullptr;
    }
    ++wakeSuspend_;
    GameObject* root = nullptr;
    try {
        root = (*b)(*this, parent);
    } catch (...) {
        --wakeSuspend_;
        throw;
    }
    --wakeSuspend_;
    if (!root) return nullptr;
    if (parent && root->transform().parent() != parent) root->transform().SetParent(parent, false);
    if (!root->GetComponent<TemplateTag>()) {
        ++wakeSuspend_;
        root->AddComponent<TemplateTag>()->templateName = templateName;
        --wakeSuspend_;
    }
    WakeTree(root);
    return root;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    auto* tag = original.GetComponent<TemplateTag>();
    if (!tag) {
        Log::Error("cannot copy " + original.name() + ": it was not built from a template");
        return nullptr;
    }
    return Instantiate(tag->templateName, parent);
}

void World::WakeTree(GameObject* root) {
    if (wakeSuspended() || !root->activeInHierarchy()) return;
    root->PropagateActivation(true);
}

void World::RegisterComponent(Component* c) {
    FrameLists& lists = FrameListsOf(this);
    lists.attachOrder.emplace(c, lists.nextAttach++);
    c->objectDestroying_ = c->go_->destroying_;
    registry_.Add(c);
    StructureChanges::Note();
}

void World::Destroy(Object* o, float delay) {
    if (!o || o->destroying_) return;
    if (delay > 0.f) {
        timedDestroys_.push_back({Ref<Object>(o), time_.time + delay});
        return;
    }
    o->destroying_ = true;
    StructureChanges::Note();
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        std::vector<GameObject*> sub;
        CollectSubtree(go, sub);
        // Its components' copies of the flag follow at once.
        for (auto* g : sub) {
            g->destroying_ = true;
            for (auto& c : g->components_) c->objectDestroying_ = true;
        }
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        c->destroyingHere_ = true;
    }
    pendingDestroys_.push_back(Ref<Object>(o));
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    if (go->transform().parent()) go->transform().SetParent(nullptr, true);
    go->persistent_ = true;
}

GameObject* World::FindByName(std::string_view name, bool includeInactive) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second) {
        if (o->dead_ || o->IsDestroying()) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        return o;
    }
    return nullptr;
}

void World::IndexName(GameObject* go) {
    // A new or renamed object can change what a find by name answers: counted with the
    // activity changes, so such an answer may be kept while Object::activityChangeCount() stays.
    Object::NoteActivityChange();
    auto& list = byName_[go->name()];
    // Ids grow with creation, the order objects_ keeps.
    auto at = std::upper_bound(list.begin(), list.end(), go->GetInstanceID(),
                               [](int id, const GameObject* o) { return id < o->GetInstanceID(); });
    list.insert(at, go);
}

void World::UnindexName(GameObject* go, const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    std::erase(it->second, go);
    if (it->second.empty()) byName_.erase(it);
}

void World::NoteRenamed(GameObject* go, const std::string& oldName) {
    UnindexName(go, oldName);
    IndexName(go);
}

void World::DestroyNow(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) DestroyGameObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
}

void World::DestroyGameObjectNow(GameObject* go) {
    if (go->dead_) return;
    StructureChanges::Note();
    std::vector<GameObject*> sub;
    CollectSubtree(go, sub);
    for (auto* g : sub) {
        g->destroying_ = true;
        for (auto& c : g->components_) c->objectDestroying_ = true;
    }
    for (auto* g : sub)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            c->destroying_ = c->destroyingHere_ = true;
            if (c->running_) c->DoDisable();
        }
    for (auto* g : sub)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            routines_.StopAll(c);
            if (c->awoken_) Guard([&] { c->OnDestroy(); });
        }
    go->transform().DetachFromParent();
    StructureChanges::Note();
    for (auto* g : sub) {
        g->dead_ = true;
        g->EndLife();
        for (auto& c : g->components_) {
            c->objectLive_ = false;
            c->EndLife();
        }
    }
    hasDead_ = true;
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->go_;
    if (!go || go->dead_) return;
    auto it = std::find_if(go->components_.begin(), go->components_.end(),
                           [&](auto& p) { return p.get() == c; });
    if (it == go->components_.end()) return;
    c->destroying_ = c->destroyingHere_ = true;
    StructureChanges::Note();
    if (c->running_) c->DoDisable();
    routines_.StopAll(c);
    if (c->awoken_) Guard([&] { c->OnDestroy(); });
    c->EndLife();
    // The callbacks may have changed the list; look again before moving it out.
    it = std::find_if(go->components_.begin(), go->components_.end(), [&](auto& p) { return p.get() == c; });
    if (it != go->components_.end()) {
        registry_.Remove(c);
        StructureChanges::Note();
        deadComponents_.push_back(std::move(*it));
        go->components_.erase(it);
    }
    hasDead_ = true;
}

void World::FlushDestroyed() {
    if (!hasDead_) return;
    hasDead_ = false;
    auto deadComp = [&](Component* c) {
        if (c->go_->dead_) return true;
        for (auto& d : deadComponents_)
            if (d.get() == c) return true;
        return false;
    };
    FrameLists& lists = FrameListsOf(this);
    ++lists.listChanges;
    EraseEntries(updateList_, lists.updateOrder, [&](size_t i) { return deadComp(updateList_[i]); });
    EraseEntries(fixedList_, lists.fixedOrder, [&](size_t i) { return deadComp(fixedList_[i]); });
    EraseEntries(lateList_, lists.lateOrder, [&](size_t i) { return deadComp(lateList_[i]); });
    // A scene load inside a Start: what started before it and went with it joins nothing.
    std::erase_if(lists.joining, [&](const auto& j) { return deadComp(j.second); });
    std::erase_if(startList_, deadComp);
    for (auto& c : deadComponents_) lists.attachOrder.erase(c.get());
    deadComponents_.clear();
    for (auto& o : objects_)
        if (o->dead_)
            for (auto& c : o->components_) {
                registry_.MarkGone(c.get());
                lists.attachOrder.erase(c.get());
            }
    registry_.Sweep([](const Component* c) { return c->go_->dead_; });
    for (auto& o : objects_)
        if (o->dead_) UnindexName(o.get(), o->name());
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->dead_; });
}

void World::RunDeferredDestroys() {
    // Timed destroys that fell due (game time).
    for (size_t i = 0; i < timedDestroys_.size();) {
        auto& p = timedDestroys_[i];
        if (!p.target) {
            timedDestroys_.erase(timedDestroys_.begin() + i);
        } else if (time_.time >= p.at) {
            Object* o = p.target.get();
            timedDestroys_.erase(timedDestroys_.begin() + i);
            Destroy(o);
        } else {
            ++i;
        }
    }
    // Callbacks may destroy more; keep going until the list is empty.
    while (!pendingDestroys_.empty()) {
        auto list = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (auto& r : list)
            if (Object* o = r.get()) DestroyNow(o);
    }
    FlushDestroyed();
}

void World::RegisterScene(int index, SceneBuilder build) { scenes_[index] = std::move(build); }

void World::LoadScene(int index) { pendingScene_ = index; }

void World::LoadSceneNow(int index) {
    // Outside a frame (the first scene), the scene's writes are one commit too.
    PrefsStore::FrameScope load;
    DoLoadScene(index);
}

void World::DoLoadScene(int index) {
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        Log::Error("no scene with build index " + std::to_string(index));
        return;
    }
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->dead_ && !o->transform().parent() && !o->persistent_) roots.push_back(o.get());
    for (auto* r : roots) DestroyGameObjectNow(r);
    FlushDestroyed();
    activeScene_ = index;
    ++sceneLoads_;
    size_t before = objects_.size();
    ++wakeSuspend_;
    try {
        it->second(*this);
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    --wakeSuspend_;
    // Wake the new roots in creation order.
    std::vector<GameObject*> newRoots;
    for (size_t i = before; i < objects_.size(); ++i)
        if (!objects_[i]->transform().parent()) newRoots.push_back(objects_[i].get());
    for (auto* r : newRoots)
        if (!r->dead_) WakeTree(r);
}

void World::Step(float dt) {
    // Its end, after everything below, is the frame's one commit.
    PrefsStore::FrameScope frame;
    World* saved = g_current;
    g_current = this;
    if (dt < 0) dt = 0;
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += dt;
    float clamped = std::min(dt, time_.maximumDeltaTime);
    time_.deltaTime = clamped * time_.timeScale;
    time_.time += time_.deltaTime;

    // 1. input
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput();

    // 2. fixed steps
    fixedAccumulator_ += time_.deltaTime;
    float frameDelta = time_.deltaTime;
    FrameLists& lists = FrameListsOf(this);
    // What a frame list asks of an entry on a whole read, written out to be inlined there.
    // It reads the component alone (its object's state is kept on it), one line of it: the
    // flags and the copy of its destroying flag sit together.
    auto checks = [](const Component* c, bool Component::*skip) {
        return !(c->*skip) && c->started_ && c->enabled_ && c->objectLive_ && !c->destroyingHere_;
    };
    bool fixedFlagged = false;
    while (time_.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedTimeStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        fixedFlagged =
            RunFrameList<&Component::noFixed_, &Component::FixedUpdate, kNoFixed>(fixedList_, lists.fixed, lists, checks) ||
            fixedFlagged;
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep();
        routines_.Step(RoutinePhase::FixedUpdate);
        time_.inFixedTimeStep = false;
        time_.deltaTime = frameDelta;
    }
    if (fixedFlagged) SweepFrameList(fixedList_, lists.fixedOrder, lists.fixed, lists, &Component::noFixed_);

    // 3. Start, then Update
    auto runStarts = [&] {
        // Only a switch, an enable, a destroy or a new entry can make an entry startable.
        if (lists.startsQuiet && lists.quietActivity == Object::activityChangeCount() &&
            lists.quietSize == startList_.size())
            return;
        const uint64_t activity = Object::activityChangeCount();
        for (size_t i = 0; i < startList_.size(); ++i) {
            Component* c = startList_[i];
            // The component alone, as the frame passes read it: its object's state is kept on it,
            // and the flags come first, so one that cannot start reads no more than their line.
            if (c->started_ || !c->enabled_ || !c->objectLive_ || c->destroyingHere_) continue;
            c->started_ = true;
            ++lists.starts;
            c->inStartList_ = false;
            lists.joining.emplace_back(lists.attachOrder.at(c), c);
            Guard([&] { c->Start(); });
        }
        if (!lists.joining.empty()) {
            // Their type's missing callbacks are known: they join only the lists they run in.
            for (const auto& j : lists.joining) {
                Component* c = j.second;
                const uint8_t lacks = NoCallbacksByType::Of(*c);
                c->noFixed_ = c->noFixed_ || (lacks & kNoFixed);
                c->noUpdate_ = c->noUpdate_ || (lacks & kNoUpdate);
                c->noLate_ = c->noLate_ || (lacks & kNoLate);
            }
            std::sort(lists.joining.begin(), lists.joining.end());
            JoinFrameList(fixedList_, lists.fixedOrder, lists.joining, &Component::noFixed_, lists);
            JoinFrameList(updateList_, lists.updateOrder, lists.joining, &Component::noUpdate_, lists);
            JoinFrameList(lateList_, lists.lateOrder, lists.joining, &Component::noLate_, lists);
            lists.joining.clear();
        }
        std::erase_if(startList_, [](Component* c) {
            if (c->started_) { c->inStartList_ = false; return true; }
            return false;
        });
        lists.startsQuiet = activity == Object::activityChangeCount();
        lists.quietActivity = activity;
        lists.quietSize = startList_.size();
    };
    runStarts();
    if (RunFrameList<&Component::noUpdate_, &Component::Update, kNoUpdate>(updateList_, lists.update, lists, checks))
        SweepFrameList(updateList_, lists.updateOrder, lists.update, lists, &Component::noUpdate_);

    // 4. routines
    routines_.Step(RoutinePhase::Update);

    // 5. tweens
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnTweens();

    // 6. LateUpdate, end-of-frame routines
    if (RunFrameList<&Component::noLate_, &Component::LateUpdate, kNoLate>(lateList_, lists.late, lists, checks))
        SweepFrameList(lateList_, lists.lateOrder, lists.late, lists, &Component::noLate_);
    inEndOfFrame_ = true;
    routines_.Step(RoutinePhase::EndOfFrame);

    // 7. destroys, scene load, main-thread work, commits
    RunDeferredDestroys();
    if (pendingScene_ >= 0) {
        int s = pendingScene_;
        pendingScene_ = -1;
        DoLoadScene(s);
    }
    queue_->Drain();
    RunDeferredDestroys();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndOfFrame();
    inEndOfFrame_ = false;
    g_current = saved ? saved : this;
}

void World::Quit() {
    if (quitDone_) return;
    // One synced commit of what the quit callbacks wrote, then the last good copy.
    PrefsStore::FrameScope quit(PrefsStore::FrameScope::Kind::Quit);
    quitDone_ = true;
    quitRequested_ = true;
    std::vector<Component*> all;
    for (auto& o : objects_)
        if (!o->dead_ && o->activeInHierarchy())
            for (auto& c : o->components_)
                if (c->enabled_ && c->awoken_) all.push_back(c.get());
    for (auto* c : all) Guard([&] { c->OnApplicationQuit(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnQuit();
}

}  // namespace engine
