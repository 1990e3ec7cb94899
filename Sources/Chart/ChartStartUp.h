#pragma once
// Start-up and shut-down of the chart unit, counted: the first start-up creates the series-type
// and tool-type registries and the palette names, the last shut-down frees them. The series,
// function and tool units start the chart unit before they register and shut it down after
// they unregistered; the unit starts itself once when the program loads.

void ChartStartUp();
void ChartShutDown();
