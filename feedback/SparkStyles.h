// SparkStyles: the looks of the feedback's bursts, shared by the game's feedback and the crowd
// benchmark page: sparks where a soldier falls (in its side's colour), the debris of a blast, the
// dust of an opening door or a soldier caught in a blast, the puff of a mystery box opening.
#pragma once

#include "feedback/Sparks.h"

namespace hexfront {

// Hit sparks started in one frame at most: a big battle loses dozens of soldiers a frame, and a
// few bursts show it as well as all of them would.
inline constexpr int kHitSparksPerFrame = 3;

SparkStyle HitSparks(bool red);
SparkStyle BlastDebris();
SparkStyle Dust();
SparkStyle BoxPuff();

}  // namespace hexfront
