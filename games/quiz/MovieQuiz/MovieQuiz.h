#pragma once
// The movie quiz's classes: the sorting quiz's design instantiated for this quiz alone.
#include "games/quiz/common/SortingData.h"
#include "games/quiz/common/SortingQuiz.h"

namespace MovieQuiz {

// The tag that makes the sorting quiz's classes, their instance and their state this quiz's own.
struct Variant {};

using SortingController = quiz::SortingControllerT<Variant>;
using DraggableUI = quiz::DraggableUIT<Variant>;
using MovieQuizBot = quiz::SortingBotT<Variant>;

using quiz::ChooseSlots;
using quiz::DealOrder;
using quiz::ParseSortingData;
using quiz::SortingData;
using quiz::SortingEntry;

} // namespace MovieQuiz
