#pragma once

namespace Engine {

/// How the navigation world builds its mesh and runs its crowd. The defaults suit a field of
/// about 60×60 units walked by human-sized agents: a 0.25-unit cell gives 240×240 cells, baked
/// in a few tens of milliseconds at scene load, and keeps agents of radius 0.5 exactly two cells
/// clear of walls; the 0.1-unit cell height places floors to a tenth and steps of 0.4 climbable.
struct NavSettings {
    /// Radius the walkable area is shrunk by, away from edges and obstacles (world units). Agents
    /// with a larger radius of their own may brush past obstacle corners.
    float agentRadius = 0.5f;
    /// Clearance an agent needs under an overhang (world units).
    float agentHeight = 2.0f;
    /// Highest step an agent walks up or down (world units).
    float agentClimb = 0.4f;
    /// Steepest walkable slope, in degrees.
    float maxSlope = 45.0f;
    /// Size of a voxel cell on the ground plane (world units).
    float cellSize = 0.25f;
    /// Height of a voxel cell (world units).
    float cellHeight = 0.1f;
    /// Most agents the crowd takes; agents beyond it stay where they are, with a warning. The
    /// crowd starts small and doubles as agents join, so a large maximum costs nothing unused.
    int maxAgents = 10000;
};

}  // namespace Engine
