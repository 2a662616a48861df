/*
 * Ties events of units to the functions that handle them, as one constant table. App::OnEvent
 * walks it from the top through the Bindings() span and runs the first row whose unit and event
 * both match. A second row for the same pair would therefore never run.
 */
#include "app/app.h"
#include "app/handlers.h"

// Apart from the two MainWindow rows, each pair here also has its event bit set on the unit's
// entry in layout.cpp. Change both places together when binding or unbinding an event.
static const Binding kBindings[] = {
    {U::MainWindow, Ev::Created, MainWindow_Created},
    {U::MainWindow, Ev::Destroying, MainWindow_Destroying},
    {U::SaveSettingsButton, Ev::Clicked, SaveSettingsButton_Clicked},
    {U::LoadSettingsButton, Ev::Clicked, LoadSettingsButton_Clicked},
    {U::StartButton, Ev::Clicked, StartButton_Clicked},
    {U::StopButton, Ev::Clicked, StopButton_Clicked},
    {U::ElapsedTimer, Ev::Tick, ElapsedTimer_Tick},
    {U::Timer1, Ev::Tick, Timer1_Tick},
    {U::Timer2, Ev::Tick, Timer2_Tick},
    {U::Timer3, Ev::Tick, Timer3_Tick},
    {U::Timer4, Ev::Tick, Timer4_Tick},
    {U::Timer5, Ev::Tick, Timer5_Tick},
    {U::ElapsedLabel, Ev::Feedback, ElapsedLabel_Feedback},
    {U::StartHotkeyCombo, Ev::SelectionMade, StartHotkeyCombo_SelectionMade},
    {U::StopHotkeyCombo, Ev::SelectionMade, StopHotkeyCombo_SelectionMade},
    {U::FollowMouseCheck, Ev::Clicked, FollowMouseCheck_Clicked},
    {U::Group1XEdit, Ev::ContentChanged, Group1XEdit_ContentChanged},
    {U::Group1YEdit, Ev::ContentChanged, Group1YEdit_ContentChanged},
    {U::Group1IntervalEdit, Ev::SpinPressed, Group1IntervalEdit_SpinPressed},
    {U::Group2IntervalEdit, Ev::SpinPressed, Group2IntervalEdit_SpinPressed},
    {U::Group3IntervalEdit, Ev::SpinPressed, Group3IntervalEdit_SpinPressed},
    {U::Group4IntervalEdit, Ev::SpinPressed, Group4IntervalEdit_SpinPressed},
    {U::Group5IntervalEdit, Ev::SpinPressed, Group5IntervalEdit_SpinPressed},
    {U::Group1ClearLabel, Ev::LeftButtonDown, Group1ClearLabel_LeftButtonDown},
    {U::Group2ClearLabel, Ev::LeftButtonDown, Group2ClearLabel_LeftButtonDown},
    {U::Group3ClearLabel, Ev::LeftButtonDown, Group3ClearLabel_LeftButtonDown},
    {U::Group4ClearLabel, Ev::LeftButtonDown, Group4ClearLabel_LeftButtonDown},
    {U::Group5ClearLabel, Ev::LeftButtonDown, Group5ClearLabel_LeftButtonDown},
    {U::HotkeyHintLabel, Ev::LeftButtonDown, HotkeyHintLabel_LeftButtonDown},
};

// The span takes its length from the array, so a new row needs no count, and it stays valid for
// the whole run.
std::span<const Binding> Bindings() { return kBindings; }
