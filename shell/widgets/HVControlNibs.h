#pragma once
// The nibs of the shared controls in the scene registry: "HVPlusMinusView" and "HVRadioOpitionView",
// and one nib per brand-font label and field, button, segmented control, counting label and
// decorative view, named after its class. Each builds the control as a designer would lay it out
// (frame, font, colours, a sample text), then runs the control's own wake-up step, so that screens
// and the screen gallery get them as the interface files would.
void registerControlNibs();
