/*
 * Runs timed changes of object properties, counted in frames of a sixtieth of a second. Start
 * records the present value and the frame, and the named helpers only pack their target into a
 * Vec3 for it. Advance computes each value from the frames since the start, writes it to the
 * object, removes what has ended and only then runs the completions. Tweens hold plain pointers to
 * their objects, so ForgetReleased has to run while released objects can still be read.
 */
#include "platform/Tweens.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace hexfront {

float Tweens::Apply(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2.0f - t);
    }
    return t;
}

// Single-coordinate properties read the whole vector too; Write later uses just the coordinate it
// needs.
Vec3 Tweens::Read(const GameObject& o, TweenProperty p) {
    switch (p) {
        case TweenProperty::LocalScale:
        case TweenProperty::LocalScaleY:
            return o.localScale();
        case TweenProperty::LocalPosition:
            return o.localPosition();
        default:
            return o.WorldPosition();
    }
}

void Tweens::Write(GameObject& o, TweenProperty p, Vec3 v) {
    switch (p) {
        case TweenProperty::LocalScale:
            o.SetLocalScale(v);
            break;
        case TweenProperty::LocalScaleY:
            // The other coordinates are taken from the object as it is now, not from the start of
            // the tween, so tweens on different coordinates of one object can run together. The
            // world position cases below do the same.
            o.SetLocalScale(WithY(o.localScale(), v.y));
            break;
        case TweenProperty::LocalPosition:
            o.SetLocalPosition(v);
            break;
        case TweenProperty::WorldPosition:
            o.SetWorldPosition(v);
            break;
        case TweenProperty::WorldPositionX: {
            Vec3 w = o.WorldPosition();
            w.x = v.x;
            o.SetWorldPosition(w);
            break;
        }
        case TweenProperty::WorldPositionY: {
            Vec3 w = o.WorldPosition();
            w.y = v.y;
            o.SetWorldPosition(w);
            break;
        }
        case TweenProperty::WorldPositionZ: {
            Vec3 w = o.WorldPosition();
            w.z = v.z;
            o.SetWorldPosition(w);
            break;
        }
    }
}

void Tweens::Start(GameObject& object, TweenProperty property, Vec3 target, double seconds,
                   Done done, Ease ease) {
    Tween t;
    t.object = &object;
    t.property = property;
    t.from = Read(object, property);
    t.to = target;
    // frame_ is the frame last given to Advance or SetFrame, so it must be current when a tween
    // starts, or the tween's time is counted from the wrong frame.
    t.startFrame = frame_;
    t.seconds = seconds;
    t.ease = ease;
    t.done = std::move(done);
    t.live = true;
    // Kept in start order: two tweens on one property that end in the same frame must leave the
    // value of the one started last, as the later call asked for.
    tweens_.push_back(std::move(t));
    ++running_;
}

void Tweens::Scale(GameObject& o, Vec3 target, double s, Done d) {
    Start(o, TweenProperty::LocalScale, target, s, std::move(d));
}
void Tweens::ScaleY(GameObject& o, float target, double s, Done d) {
    // The zeros are fillers: Write takes only y for this property.
    Start(o, TweenProperty::LocalScaleY, {0.0f, target, 0.0f}, s, std::move(d));
}
void Tweens::Move(GameObject& o, Vec3 target, double s, Done d) {
    Start(o, TweenProperty::WorldPosition, target, s, std::move(d));
}
void Tweens::MoveX(GameObject& o, float target, double s, Done d) {
    Start(o, TweenProperty::WorldPositionX, {target, 0.0f, 0.0f}, s, std::move(d));
}
void Tweens::MoveY(GameObject& o, float target, double s, Done d) {
    Start(o, TweenProperty::WorldPositionY, {0.0f, target, 0.0f}, s, std::move(d));
}
void Tweens::MoveZ(GameObject& o, float target, double s, Done d) {
    Start(o, TweenProperty::WorldPositionZ, {0.0f, 0.0f, target}, s, std::move(d));
}
void Tweens::MoveLocal(GameObject& o, Vec3 target, double s, Done d) {
    Start(o, TweenProperty::LocalPosition, target, s, std::move(d));
}

int Tweens::Running(const GameObject& object) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
        return t.live && t.object == &object;
    }));
}

void Tweens::Advance(std::int64_t frame) {
    frame_ = frame;
    finished_.clear();
    // Index loop: only tweens that existed before this advance move in it.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = tweens_[i];
        // A tween started in frame 10 is left alone by an advance to frame 10 and first moves at
        // frame 11, with 1/60 s elapsed.
        if (!t.live || t.startFrame >= frame) continue;
        double elapsed = static_cast<double>(frame - t.startFrame) / 60.0;
        // The small margin keeps rounding from costing an extra frame. A duration of zero finishes
        // at the first advance, so the division below never sees it.
        bool finished = elapsed >= t.seconds - 1e-9;
        float k = finished ? 1.0f : Apply(t.ease, static_cast<float>(elapsed / t.seconds));
        // The end writes the target itself, since Lerp at 1 can miss it by a rounding error.
        Write(*t.object, t.property, finished ? t.to : Lerp(t.from, t.to, k));
        if (finished) {
            t.live = false;
            --running_;
            // The callback is moved out because its tween is erased before the callback runs.
            finished_.push_back(std::move(t.done));
            t.done = nullptr;
        }
    }
    // Drop finished tweens keeping the others in start order (the capacity stays for reuse).
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const Tween& t) { return !t.live; }),
                  tweens_.end());
    // Completions may start new tweens; they begin next frame.
    std::vector<Done> done;
    // Callbacks run from a local list, with no reference into tweens_ held, so they may call Start
    // even though that can move the vector's storage.
    done.swap(finished_);
    for (Done& d : done)
        if (d) d();
    // Hands the list's capacity back for the next advance. The callbacks that ran, and whatever
    // they captured, stay alive until that advance clears them.
    if (finished_.empty()) finished_.swap(done);
}

void Tweens::ForgetReleased() {
    const auto before = tweens_.size();
    std::erase_if(tweens_, [](const Tween& t) { return t.live && t.object->released(); });
    // Every erased tween was live and still counted, so the drop in size is exactly what running_
    // must lose.
    running_ -= static_cast<int>(before - tweens_.size());
    tweens_.shrink_to_fit();
    finished_.shrink_to_fit();
}

}  // namespace hexfront
