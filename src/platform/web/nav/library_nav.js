// The navigation bridge: the C++ mesh (RecastJsNavMesh) calls these by name; they drive the
// Recast/Detour module the page loads from npm (@recast-navigation/core and its generators),
// which the page puts at Module.recastNavigation = { core, generators } after core.init().
mergeInto(LibraryManager.library, {
  $qdNav: {
    meshes: new Map(),  // handle -> { navMesh, tileCache, query, obstacles: Map }
    next: 1,
    error: '',
    lib: function () {
      const lib = Module.recastNavigation;
      if (!lib || !lib.core || !lib.generators) throw new Error('the page did not load @recast-navigation');
      return lib;
    },
    vec: function (ptr) {
      const i = ptr >> 2;
      return { x: HEAPF32[i], y: HEAPF32[i + 1], z: HEAPF32[i + 2] };
    },
    put: function (ptr, v) {
      const i = ptr >> 2;
      HEAPF32[i] = v.x;
      HEAPF32[i + 1] = v.y;
      HEAPF32[i + 2] = v.z;
    },
    update: function (entry) {
      // Each update rebuilds at most a tile: work the queue off.
      for (let i = 0; i < 1024; ++i)
        if (entry.tileCache.update(entry.navMesh).upToDate) break;
    },
  },

  qd_nav_build__deps: ['$qdNav'],
  qd_nav_build: function (vertices, vertexCount, triangles, triangleCount, settings, settingCount) {
    try {
      const { generators } = qdNav.lib();
      const positions = Array.from(HEAPF32.subarray(vertices >> 2, (vertices >> 2) + vertexCount * 3));
      const indices = Array.from(HEAP32.subarray(triangles >> 2, (triangles >> 2) + triangleCount * 3));
      const s = HEAPF32.subarray(settings >> 2, (settings >> 2) + settingCount);
      const [cs, ch, agentHeight, agentRadius, agentMaxClimb, agentMaxSlope, tileSize, maxObstacles] = s;
      const result = generators.generateTileCache(positions, indices, {
        cs: cs,
        ch: ch,
        walkableHeight: Math.ceil(agentHeight / ch),
        walkableRadius: Math.ceil(agentRadius / cs),
        walkableClimb: Math.floor(agentMaxClimb / ch),
        walkableSlopeAngle: agentMaxSlope,
        tileSize: tileSize,
        maxObstacles: maxObstacles,
        expectedLayersPerTile: 8,
      });
      if (!result.success) {
        qdNav.error = 'the browser navigation module could not build the mesh (' + (result.error || 'no reason') + ')';
        return 0;
      }
      const query = new (qdNav.lib().core.NavMeshQuery)(result.navMesh);
      const handle = qdNav.next++;
      qdNav.meshes.set(handle, { navMesh: result.navMesh, tileCache: result.tileCache, query: query,
                                 obstacles: new Map(), nextObstacle: 1 });
      return handle;
    } catch (e) {
      qdNav.error = 'the browser navigation module failed: ' + e.message;
      return 0;
    }
  },

  qd_nav_last_error__deps: ['$qdNav'],
  qd_nav_last_error: function () {
    return allocateUTF8OnStack(qdNav.error);
  },

  qd_nav_free__deps: ['$qdNav'],
  qd_nav_free: function (handle) {
    const entry = qdNav.meshes.get(handle);
    if (!entry) return;
    qdNav.meshes.delete(handle);
    entry.query.destroy();
    entry.tileCache.destroy();
    entry.navMesh.destroy();
  },

  qd_nav_nearest__deps: ['$qdNav'],
  qd_nav_nearest: function (handle, position, halfExtents, out) {
    const entry = qdNav.meshes.get(handle);
    if (!entry) return 0;
    const found = entry.query.findClosestPoint(qdNav.vec(position), { halfExtents: qdNav.vec(halfExtents) });
    if (!found.success || !found.polyRef) return 0;
    qdNav.put(out, found.point);
    return found.polyRef;
  },

  qd_nav_path__deps: ['$qdNav'],
  qd_nav_path: function (handle, from, to, corners, maxCorners) {
    const entry = qdNav.meshes.get(handle);
    if (!entry) return 0;
    const result = entry.query.computePath(qdNav.vec(from), qdNav.vec(to), { maxPathPolys: 256,
                                                                             maxStraightPathPoints: maxCorners });
    if (!result.success || !result.path || result.path.length === 0) return 0;
    const count = Math.min(result.path.length, maxCorners);
    for (let i = 0; i < count; ++i) qdNav.put(corners + i * 12, result.path[i]);
    return count;
  },

  qd_nav_poly_count__deps: ['$qdNav'],
  qd_nav_poly_count: function (handle) {
    const entry = qdNav.meshes.get(handle);
    if (!entry) return 0;
    let count = 0;
    const mesh = entry.navMesh;
    for (let i = 0; i < mesh.getMaxTiles(); ++i) {
      const tile = mesh.getTile(i);
      const header = tile && tile.header();
      if (header) count += header.polyCount();
    }
    return count;
  },

  qd_nav_add_cylinder__deps: ['$qdNav'],
  qd_nav_add_cylinder: function (handle, bottom, radius, height) {
    const entry = qdNav.meshes.get(handle);
    if (!entry) return 0;
    const added = entry.tileCache.addCylinderObstacle(qdNav.vec(bottom), radius, height);
    if (!added.success) return 0;
    const id = entry.nextObstacle++;
    entry.obstacles.set(id, added.obstacle);
    return id;
  },

  qd_nav_add_box__deps: ['$qdNav'],
  qd_nav_add_box: function (handle, center, halfExtents, yaw) {
    const entry = qdNav.meshes.get(handle);
    if (!entry) return 0;
    const added = entry.tileCache.addBoxObstacle(qdNav.vec(center), qdNav.vec(halfExtents), yaw);
    if (!added.success) return 0;
    const id = entry.nextObstacle++;
    entry.obstacles.set(id, added.obstacle);
    return id;
  },

  qd_nav_remove__deps: ['$qdNav'],
  qd_nav_remove: function (handle, id) {
    const entry = qdNav.meshes.get(handle);
    if (!entry || !entry.obstacles.has(id)) return;
    entry.tileCache.removeObstacle(entry.obstacles.get(id));
    entry.obstacles.delete(id);
  },

  qd_nav_update__deps: ['$qdNav'],
  qd_nav_update: function (handle) {
    const entry = qdNav.meshes.get(handle);
    if (entry) qdNav.update(entry);
  },
});
